// SPDX-License-Identifier: GPL-3.0-or-later
// The folders under src/ must stay layered: no folder may reach, through its
// includes, back to itself, and every include must follow the links the
// build declares between the folder libraries.
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSource = HALVERIN_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The layer a quoted include reaches: its first folder, when that is one of
// the layer folders. An include that climbs with ".." or starts elsewhere (a
// bare name, "./", an absolute path) names none, since the compiler would
// resolve it beside the including file or through any folder on the path.
std::optional<std::string> LayerOf(const std::string& include,
                                   const std::set<std::string>& folders) {
  if (include.find("..") != std::string::npos) return std::nullopt;
  const auto slash = include.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string first = include.substr(0, slash);
  if (!folders.count(first)) return std::nullopt;
  return first;
}

std::set<std::string> LayerFolders(const fs::path& src) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(src))
    if (entry.is_directory()) folders.insert(entry.path().filename());
  return folders;
}

struct Includes {
  Graph graph;                       // folder -> folders its files include
  std::vector<std::string> refused;  // "folder/file: include" naming no layer
};

Includes ReadIncludes(const fs::path& src) {
  Includes found;
  const std::set<std::string> folders = LayerFolders(src);
  const std::regex include(R"re(#\s*include\s*"([^"]*)")re");
  for (const auto& name : folders) {
    found.graph[name];
    for (const auto& file : fs::directory_iterator(src / name)) {
      const std::string text = ReadAll(file.path());
      for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) {
        const auto layer = LayerOf((*m)[1], folders);
        if (!layer)
          found.refused.push_back(name + "/" + file.path().filename().string() + ": " +
                                  (*m)[1].str());
        else if (*layer != name)
          found.graph[name].insert(*layer);
      }
    }
  }
  return found;
}

Graph IncludeGraph(const fs::path& src) { return ReadIncludes(src).graph; }

// Folder -> the layers its library links, as the build declares them.
Graph DeclaredLinks(const fs::path& cmake_lists) {
  Graph graph;
  const std::string text = ReadAll(cmake_lists);
  const std::regex layer(R"(halverin_layer\(([a-z_]+)([^)]*)\))");
  for (std::sregex_iterator m(text.begin(), text.end(), layer), end; m != end; ++m) {
    std::istringstream below((*m)[2].str());
    auto& links = graph[(*m)[1]];
    for (std::string name; below >> name;) links.insert(name);
  }
  return graph;
}

std::set<std::string> Reachable(const Graph& graph, const std::string& from) {
  std::set<std::string> seen;
  std::vector<std::string> todo{from};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    const auto it = graph.find(next);
    if (it == graph.end()) continue;
    for (const auto& to : it->second)
      if (seen.insert(to).second) todo.push_back(to);
  }
  return seen;
}

std::vector<std::string> FoldersOnACycle(const Graph& graph) {
  std::vector<std::string> cyclic;
  for (const auto& [folder, _] : graph)
    if (Reachable(graph, folder).count(folder)) cyclic.push_back(folder);
  return cyclic;
}

TEST(Layers, CycleCheckSeesAFolderCycle) {
  const Graph circle{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
  EXPECT_EQ(FoldersOnACycle(circle), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(FoldersOnACycle({{"a", {"b"}}, {"b", {}}}).empty());
}

TEST(Layers, NoFolderIncludesItsWayBackToItself) {
  EXPECT_EQ(FoldersOnACycle(IncludeGraph(kSource / "src")), std::vector<std::string>{});
}

TEST(Layers, EveryFolderIsALibraryAndIncludesOnlyTheLayersItLinks) {
  const Graph links = DeclaredLinks(kSource / "CMakeLists.txt");
  EXPECT_TRUE(FoldersOnACycle(links).empty());
  for (const auto& [folder, includes] : IncludeGraph(kSource / "src")) {
    ASSERT_TRUE(links.count(folder)) << "src/" << folder << " is not a layer library";
    const auto below = Reachable(links, folder);
    for (const auto& used : includes)
      EXPECT_TRUE(below.count(used)) << "src/" << folder << " includes " << used;
  }
}

// The real adapters (src/os) are the command line's to wire together: no
// other layer links them, directly or through another, so none can include one.
TEST(Layers, OnlyTheCommandLineLinksTheAdapters) {
  const Graph links = DeclaredLinks(kSource / "CMakeLists.txt");
  ASSERT_TRUE(links.count("os"));
  for (const auto& [folder, _] : links)
    if (folder != "cli" && folder != "os") {
      EXPECT_FALSE(Reachable(links, folder).count("os")) << "src/" << folder << " links os";
    }
}

TEST(Layers, EveryQuotedIncludeStartsWithALayerFolder) {
  EXPECT_EQ(ReadIncludes(kSource / "src").refused, std::vector<std::string>{});
}

// Each include is planted in a small tree of src/core and src/radio; the
// check must refuse it, or take it as the layer it names.
TEST(Layers, AnIncludeThatClimbsOrNamesNoLayerIsRefused) {
  struct Case {
    const char* include;
    bool refused;
    const char* layer;  // when taken
  };
  const Case cases[] = {
      {"../core/program.h", true, ""},
      {"core/../commands/dispatcher.h", true, ""},
      {"radio/../../src/core/program.h", true, ""},
      {"program.h", true, ""},
      {"./reception.h", true, ""},
      {"/usr/include/curses.h", true, ""},
      {"commands/dispatcher.h", true, ""},  // not a folder of this tree
      {"core/program.h", false, "core"},
      {"radio/reception.h", false, ""},  // its own folder: no edge
  };
  for (const auto& c : cases) {
    halverin::test::ScratchDir dir;
    fs::create_directories(fs::path(dir.path()) / "src" / "core");
    fs::create_directories(fs::path(dir.path()) / "src" / "radio");
    dir.Write("src/core/program.h", "#pragma once\n");
    dir.Write("src/radio/reception.cpp",
              std::string("#include <vector>\n#include \"") + c.include + "\"\n");
    const Includes found = ReadIncludes(fs::path(dir.path()) / "src");
    if (c.refused) {
      EXPECT_EQ(found.refused,
                std::vector<std::string>{std::string("radio/reception.cpp: ") + c.include});
      EXPECT_TRUE(found.graph.at("radio").empty()) << c.include;
    } else {
      EXPECT_TRUE(found.refused.empty()) << c.include;
      const std::set<std::string> expected =
          *c.layer ? std::set<std::string>{c.layer} : std::set<std::string>{};
      EXPECT_EQ(found.graph.at("radio"), expected) << c.include;
    }
  }
}

}  // namespace
