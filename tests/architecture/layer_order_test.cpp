// The folders under src/ must stay layered: no folder may reach, through its
// includes, back to itself, and every include must follow the links the
// build declares between the folder libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// Folder -> folders its files include.
Graph IncludeGraph(const fs::path& src) {
  Graph graph;
  const std::regex include(R"(#include\s+"([a-z_]+)/[^"]+")");
  for (const auto& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename();
    graph[name];
    for (const auto& file : fs::directory_iterator(folder)) {
      const std::string text = ReadAll(file.path());
      for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m)
        if ((*m)[1] != name) graph[name].insert((*m)[1]);
    }
  }
  return graph;
}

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

}  // namespace
