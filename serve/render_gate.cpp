/*
 * Hands out render slots by counting running and waiting requests under one mutex; a destroyed
 * ticket returns its slot and wakes a waiter.
 */
#include "render_gate.hpp"

namespace tickmark::serve {

RenderGate::Ticket::~Ticket() {
  if (gate_ != nullptr && state == Admitted) gate_->Leave();
}

RenderGate::Ticket RenderGate::Enter(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (running_ < slots_ && waiting_ == 0) {
    ++running_;
    return {this, Admitted};
  }
  if (waiting_ >= queue_) return {this, QueueFull};
  ++waiting_;
  // The predicate is tested again after each wake-up and at the deadline, so a slot free at that
  // moment is still taken.
  const bool free = freed_.wait_until(lock, deadline, [&] { return running_ < slots_; });
  --waiting_;
  if (!free) return {this, TimedOut};
  ++running_;
  return {this, Admitted};
}

void RenderGate::Leave() {
  {
    const std::lock_guard lock(mutex_);
    --running_;
  }
  freed_.notify_one();
}

int RenderGate::Running() const {
  const std::lock_guard lock(mutex_);
  return running_;
}

int RenderGate::Waiting() const {
  const std::lock_guard lock(mutex_);
  return waiting_;
}

}  // namespace tickmark::serve
