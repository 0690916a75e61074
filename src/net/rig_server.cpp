// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace halverin {
namespace {

// Serves the network clients from a poll loop: AddPollEntries lists the sockets and the next
// deadline, and Serve acts on what poll returned. Lines pass through Handle and Answer; a plain
// reply is sent, while commands for the radio are held in sets_ and stop the client's further
// lines. The program fetches held commands with TakeSet, and SettleSets delivers their replies,
// which sets those lines going again. Many of these steps can drop a client, so clients are looked
// up again by id.
[[noreturn]] void CannotListen(const ListenAddress& address, int error) {
  throw std::runtime_error("cannot listen on " + address.address + ":" +
                           std::to_string(address.port) + ": " + std::strerror(error));
}

int ListeningSocket(const ListenAddress& address) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(address.port);
  if (inet_pton(AF_INET, address.address.c_str(), &where.sin_addr) != 1)
    CannotListen(address, EINVAL);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) CannotListen(address, errno);
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(fd, 16) != 0) {
    // Kept before close, which may overwrite errno.
    const int error = errno;
    close(fd);
    CannotListen(address, error);
  }
  return fd;
}

// Asks the socket, not the configured address: with port 0 the system picks the number, known only
// after bind.
std::uint16_t BoundPort(int fd) {
  sockaddr_in where{};
  socklen_t length = sizeof where;
  getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
  return ntohs(where.sin_port);
}

}  // namespace

RigServer::RigServer(const ListenAddress& address, ServerOptions options)
    : listen_fd_(ListeningSocket(address)),
      port_(BoundPort(listen_fd_)),
      options_(options),
      sets_(options.reply_bound) {}

RigServer::~RigServer() { close(listen_fd_); }

void RigServer::Follow(Program* program) {
  // What the last run heard answered is done; the rest of its sets are not
  // known done. Before anything is answered: the last run's answers are gone.
  SettleSets();
  program_ = program;
  heard_ = {};
  // Delivered only after program_ is switched: a delivered reply sets the client's next lines
  // going, and these must meet the new run.
  Deliver(sets_.Restart());
}

RunFollowed::RunFollowed(RigServer* server, Program& program) : server_(server) {
  if (server_) server_->Follow(&program);
}

RunFollowed::~RunFollowed() {
  if (server_) server_->Follow(nullptr);
}

RigServer::TimePoint RigServer::RunClockNow() {
  if (program_) last_time_ = program_->io.clock.Now();
  return last_time_;
}

RigContext RigServer::ContextNow(bool queued) {
  RigContext context;
  context.sets_taken = sets_taken_ && program_ && !options_.read_only;
  if (sets_taken_ && program_) {
    const TimePoint now = program_->io.clock.Now();
    NoteReadings(now);
    context.read_s_meter = MayRead(Report::SMeter, now);
    context.read_meter = MayRead(Report::Meter, now);
    context.read_vfo =
        !sets_.Asks(Report::Vfo) && static_cast<int>(reads_asked_.size()) < kReadingsPerSecond;
  }
  // A queued request comes behind the sets already held, which may change the radio before its
  // turn, so it counts them as unsettled. ReweighNext passes false, since its set is the next in
  // turn.
  context.line_settled = program_ && !Ledger().ChangesOwed() && !(queued && sets_.Busy());
  return context;
}

// A set was weighed when its line came, and the radio's state may have moved since. The line of
// the next ready set is answered again: if commands still come out, it stays next with the new
// outcome; if none do, its reply is delivered and the one behind it is weighed. Readings are left
// alone.
void RigServer::ReweighNext() {
  while (program_ && sets_.Ready(Ledger()) && sets_.Next().report == Report::Information) {
    // Held, so the program takes it whenever it weighs it.
    RigContext context = ContextNow(false);
    context.sets_taken = true;
    RigOutcome outcome = AnswerRequest(sets_.NextLine(), Radio(), context);
    if (!outcome.radio_commands.empty()) {
      sets_.Reweigh(std::move(outcome));
      return;
    }
    sets_.Reweigh(std::move(outcome));
    Deliver({sets_.SettleNext()});
  }
}

ClientSet RigServer::TakeSet() {
  if (!program_) return {};
  ReweighNext();
  if (!sets_.Ready(Ledger())) return {};
  const bool with_poll = sets_.Next().changes_polled;
  const bool meter = sets_.Next().report == Report::SMeter || sets_.Next().report == Report::Meter;
  const bool read = sets_.Next().report != Report::Information;
  const TimePoint now = program_->io.clock.Now();
  if (read) reads_asked_.push_back(now);
  std::vector<ReportShows> shows = sets_.Next().shows;
  return {sets_.Take(now), with_poll, meter, std::move(shows)};
}

// A meter's reading is stamped when its count of completed answers is seen to differ, so its age
// runs from this call, not from the radio's answer. Requests leave reads_asked_ after a full
// second: one made at 10.0 s still counts at 10.9 s and is gone at 11.0 s.
void RigServer::NoteReadings(TimePoint now) {
  const ClientAnswers& r = Radio();
  for (auto [reading, count] :
       {std::pair{&s_meter_, r.sm_answers_completed}, std::pair{&meter_, r.rm_answers_completed}})
    if (reading->count != count) *reading = {count, now};
  while (!reads_asked_.empty() && now - reads_asked_.front() >= std::chrono::seconds(1))
    reads_asked_.pop_front();
}

// Not while a reading of that meter is on its way, nor beyond the rate.
bool RigServer::MayRead(Report kind, TimePoint now) const {
  const Reading& last = kind == Report::SMeter ? s_meter_ : meter_;
  const bool fresh = last.count > 0 && now - last.at < kReadingAge;
  // TakeSet enters a reading in reads_asked_ only when it is taken, so one still held is counted
  // through Asks.
  const int asked = static_cast<int>(reads_asked_.size()) + (sets_.Asks(Report::SMeter) ? 1 : 0) +
                    (sets_.Asks(Report::Meter) ? 1 : 0);
  return !fresh && !sets_.Asks(kind) && asked < kReadingsPerSecond;
}

void RigServer::AddPollEntries(std::vector<pollfd>& fds, std::optional<TimePoint>& deadline) {
  SettleSets();
  fds.push_back({listen_fd_, POLLIN, 0});
  // Ids are kept in the order of the entries pushed after the listening socket; Serve matches
  // entry i to watched_[i - 1].
  watched_.clear();
  for (const auto& client : clients_) {
    short events = 0;
    // A waiting client's new bytes stay in the socket until its set is settled. An ended one is
    // not polled for reading, as end of stream would wake every poll.
    if (!client->waiting && !client->closing && !client->ended) events |= POLLIN;
    if (client->HasUnsent()) events |= POLLOUT;
    fds.push_back({client->Descriptor(), events, 0});
    watched_.push_back(client->Id());
  }
  auto next = sets_.NextDeadline(sets_taken_);
  // A set that became ready just now (one a client sent behind the set just
  // answered) must not wait for the next socket event.
  if (sets_taken_ && program_ && HasSet()) next = program_->io.clock.Now();
  if (next && (!deadline || *next < *deadline)) deadline = next;
}

void RigServer::Serve(std::span<const pollfd> fds) {
  if (fds.empty()) return;
  if (fds[0].revents & POLLIN) Accept();
  for (std::size_t i = 1; i < fds.size() && i - 1 < watched_.size(); ++i) {
    RigClient* client = Find(watched_[i - 1]);
    if (!client || fds[i].revents == 0) continue;
    if (fds[i].revents & POLLOUT) {
      const bool done = client->closing || (client->ended && !client->waiting);
      if (!client->Flush() || (done && !client->HasUnsent())) {
        Drop(client->Id());
        continue;
      }
    }
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
      const RigClient::Received received = client->Receive(RunClockNow());
      if (received == RigClient::Received::Broken) {
        Drop(client->Id());
        continue;
      }
      client->ended = received == RigClient::Received::Ended;
      Handle(*client);
    }
  }
  watched_.clear();
  SettleSets();
}

void RigServer::Accept() {
  const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // At the limit a newcomer needs the idlest client's place. It has no RigClient to own its
  // descriptor yet, so a refusal closes it here.
  if (clients_.size() >= kMaxClients && !CloseIdlest()) {
    (void)!send(fd, kTooManyClients, sizeof kTooManyClients - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    return;
  }
  // Replies are small and each one is awaited: none may sit behind the last.
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  clients_.push_back(std::make_unique<RigClient>(fd, next_id_++, RunClockNow()));
}

// The client silent longest, if past the bound and waiting for no set of its
// own, is told why and closed.
bool RigServer::CloseIdlest() {
  RigClient* idlest = nullptr;
  for (const auto& client : clients_)
    if (!client->waiting && (!idlest || client->heard < idlest->heard)) idlest = client.get();
  if (!idlest || RunClockNow() - idlest->heard < options_.idle_bound) return false;
  (void)!send(idlest->Descriptor(), kIdleClosed, sizeof kIdleClosed - 1,
              MSG_NOSIGNAL | MSG_DONTWAIT);
  Drop(idlest->Id());
  return true;
}

std::optional<std::string> ExposureWarning(const ListenAddress& address) {
  if (address.address.starts_with("127.")) return std::nullopt;
  return "halverin: --rigctld listens on " + address.address + ":" + std::to_string(address.port) +
         ", beyond this machine: anyone who can reach it can tune the radio and make it transmit";
}

// Lines are answered in order; a set's reply holds the lines behind it.
void RigServer::Handle(RigClient& client, bool released) {
  // Copied because Answer may drop the client and destroy it; after that only the id may be used.
  const long id = client.Id();
  while (!client.waiting && !client.closing) {
    const std::optional<std::string> line = client.NextLine();
    if (!line) break;
    std::vector<std::string> requests = SplitRigLine(*line);
    if (requests.size() > 1) {
      // The rest goes back and is fetched one request at a time, so a set can hold those behind
      // it: of "f;m", f is answered now and m comes as the next line.
      client.PutBack({requests.begin() + 1, requests.end()});
      Answer(client, requests.front(), released);
    } else {
      Answer(client, *line, released);
    }
    if (!Find(id)) return;
  }
  const bool done = client.closing || (client.ended && !client.waiting);
  // A finished client with replies left stays, and Serve drops it once a later flush empties them.
  if (!client.Flush() || (done && !client.HasUnsent())) Drop(id);
}

void RigServer::Answer(RigClient& client, const std::string& line, bool released) {
  RigContext context = ContextNow(true);
  // A released client has just had a reply it waited for, so its next set may be queued even while
  // the program takes none; read-only still refuses it.
  if (released && program_ && !options_.read_only) context.sets_taken = true;
  RigOutcome outcome = AnswerRequest(line, Radio(), context);
  // Commands come out only when the context allowed a set or a reading, and both require a
  // program, so program_ is not null here.
  if (!outcome.radio_commands.empty()) {
    client.waiting = true;
    // Held only so long: a key's dialog may keep the program from taking it.
    sets_.Hold(client.Id(), std::move(outcome), line, program_->io.clock.Now());
    return;
  }
  client.closing = outcome.close;
  if (!client.Send(outcome.reply)) Drop(client.Id());
}

// One the program never took in time is refused.
void RigServer::SettleSets() {
  if (!program_) return;
  const TimePoint now = program_->io.clock.Now();
  NoteReadings(now);
  Deliver(sets_.Settle(Ledger(), now, sets_taken_));
  ReweighNext();
}

void RigServer::Deliver(const std::vector<SetQueue::Settled>& settled) {
  // A get waited for a reading: answered from what has come, fresh or not.
  for (const SetQueue::Settled& set : settled)
    Settle(set.client,
           set.get_line.empty() ? set.reply : AnswerRequest(set.get_line, Radio(), false).reply);
}

void RigServer::Settle(long id, const std::string& reply) {
  RigClient* client = Find(id);
  if (!client) return;
  client->waiting = false;
  if (!client->Send(reply)) {
    Drop(id);
    return;
  }
  Handle(*client, true);
}

RigClient* RigServer::Find(long id) {
  for (const auto& client : clients_)
    if (client->Id() == id) return client.get();
  return nullptr;
}

// Destroys the client, and its destructor closes the socket: references and pointers to it are
// dead after this call.
void RigServer::Drop(long id) {
  sets_.Drop(id);
  std::erase_if(clients_, [id](const auto& client) { return client->Id() == id; });
}

}  // namespace halverin
