// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rigctld-compatible server beside the display: a listening TCP socket
// and up to eight clients, all served inside the program's one poll(). Gets
// are answered from the radio's state at once; sets wait in line for the
// main loop, which sends them like a key's command, and are answered when the
// radio has reported them.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/answer_hook.h"
#include "core/program.h"
#include "core/shared_radio.h"
#include "net/client_answers.h"
#include "net/rig_client.h"
#include "net/rig_protocol.h"
#include "net/set_queue.h"
#include "net/set_timing.h"
#include "platform/listen_address.h"
#include "platform/wait_source.h"

namespace halverin {

inline constexpr std::size_t kMaxClients = 8;
inline constexpr char kTooManyClients[] = "HALVERIN: at most 8 clients at once\n";
// When the server is full, a client that has sent nothing for this long
// makes way for a new one.
inline constexpr std::chrono::seconds kIdleClientBound{30};
inline constexpr char kIdleClosed[] = "HALVERIN: closed after 30 s without a request\n";

// What to say on standard error at the start when the server listens beyond
// this machine (any address but the loopback's); nothing otherwise.
std::optional<std::string> ExposureWarning(const ListenAddress& address);

struct ServerOptions {
  std::chrono::milliseconds reply_bound = kSetReplyBound;
  // Every set refused: for listeners that must never change the radio.
  bool read_only = false;
  std::chrono::milliseconds idle_bound = kIdleClientBound;
};

class RigServer : public WaitSource, public SharedRadio, public AnswerHook {
 public:
  // Listens at once; throws std::runtime_error when it cannot. Port 0 takes
  // any free port (see Port()).
  explicit RigServer(const ListenAddress& address, ServerOptions options = {});
  ~RigServer() override;
  RigServer(const RigServer&) = delete;
  RigServer& operator=(const RigServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // The run whose answers the gets read and whose clock times the sets
  // (nothing: none now); a reset hands in the new one. The run's set-up
  // makes the server its `shared` and its `answer_hook`.
  void Follow(Program* program);

  // WaitSource
  void AddPollEntries(std::vector<pollfd>& fds, std::optional<TimePoint>& deadline) override;
  void Serve(std::span<const pollfd> fds) override;
  void TakeRequests(bool open) override { sets_taken_ = open; }
  bool HasRequest() const override { return HasSet() || Clients() != clients_shown_; }

  // SharedRadio
  int Clients() const override { return static_cast<int>(clients_.size()); }
  int TakeClientCount() override { return clients_shown_ = Clients(); }
  bool HasSet() const override { return program_ && sets_.Ready(Ledger()); }
  ClientSet TakeSet() override;
  void SetSent(long entry) override { sets_.Sent(entry); }

  // AnswerHook
  void AnswerCompleted(const std::string& answer) override { NoteForClients(heard_, answer); }

 private:
  void Accept();
  bool CloseIdlest();
  // released: the lines were held behind a set just answered; a set among
  // them is queued for the program even where a new one would be refused,
  // as the client sent it while the program still took sets.
  void Handle(RigClient& client, bool released = false);
  void Answer(RigClient& client, const std::string& line, bool released);
  void SettleSets();
  void Deliver(const std::vector<SetQueue::Settled>& settled);
  void Settle(long client, const std::string& reply);
  RigClient* Find(long id);
  void Drop(long id);
  const ClientAnswers& Radio() const { return heard_; }
  const LineLedger& Ledger() const { return program_->state.line; }
  // The followed run's clock, which times the clients' silence too; between
  // runs, the last time it told.
  TimePoint RunClockNow();
  // The context a request is weighed in; `queued`: whether sets held count
  // as changes still to come.
  RigContext ContextNow(bool queued);
  // The next waiting set weighed again once it may go, against what the
  // radio has reported since its request: one with nothing to send is
  // answered at once.
  void ReweighNext();
  // Notes when each meter's reading last came; whether one may be asked for.
  void NoteReadings(TimePoint now);
  bool MayRead(Report kind, TimePoint now) const;

  struct Reading {
    long count = 0;
    TimePoint at{};
  };

  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  ServerOptions options_;
  std::vector<std::unique_ptr<RigClient>> clients_;
  std::vector<long>
      watched_;  // the client of each entry AddPollEntries() appended after the listener
  SetQueue sets_;
  Program* program_ = nullptr;
  ClientAnswers heard_;  // the followed run's answers
  TimePoint last_time_{};
  bool sets_taken_ = false;
  int clients_shown_ = -1;
  Reading s_meter_, meter_;
  std::deque<TimePoint> reads_asked_;  // the meter readings asked in the last second
  long next_id_ = 1;
};

// The server follows one run for the run's life.
class RunFollowed {
 public:
  RunFollowed(RigServer* server, Program& program);
  ~RunFollowed();
  RunFollowed(const RunFollowed&) = delete;
  RunFollowed& operator=(const RunFollowed&) = delete;

 private:
  RigServer* server_;
};

}  // namespace halverin
