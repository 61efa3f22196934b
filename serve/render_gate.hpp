#pragma once
// Admission to the render slots: at most `slots` renders run at once and at most `queue`
// requests wait for one. A request that finds the queue full is turned away at once (the server
// answers 503 with Retry-After) instead of piling up threads and memory; a waiting request gives
// up at its deadline.
//
//   RenderGate gate(4, 16);
//   auto ticket = gate.Enter(deadline);
//   if (ticket.state == RenderGate::Admitted) { ... render ... }   // the slot frees with ticket

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tickmark::serve {

class RenderGate {
 public:
  enum State { Admitted, QueueFull, TimedOut };

  // A place in the gate: holds a render slot while Admitted, and gives it back when destroyed.
  class Ticket {
   public:
    Ticket(RenderGate* gate, State state) : gate_(gate), state(state) {}
    Ticket(Ticket&& other) noexcept : gate_(other.gate_), state(other.state) {
      other.gate_ = nullptr;
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;
    ~Ticket();

   private:
    RenderGate* gate_;

   public:
    const State state;
  };

  RenderGate(int slots, int queue) : slots_(slots), queue_(queue) {}

  // Waits for a slot until deadline; QueueFull without waiting when queue requests already wait.
  [[nodiscard]] Ticket Enter(std::chrono::steady_clock::time_point deadline);
  // Renders running now.
  [[nodiscard]] int Running() const;
  // Requests waiting for a slot now.
  [[nodiscard]] int Waiting() const;

 private:
  void Leave();

  const int slots_;
  const int queue_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int waiting_ = 0;
};

}  // namespace tickmark::serve
