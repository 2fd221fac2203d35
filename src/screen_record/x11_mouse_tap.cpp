/*
 * Reports mouse moves and buttons of the whole X server through the RECORD extension, over two
 * connections. Enabling the context turns the data connection into a stream of replies to one
 * request, so the control connection creates, disables and frees the context. install must succeed
 * before run; run blocks, draining replies through handle, until the stream ends or stop wakes it
 * through an eventfd. It then releases the context and both connections, so another run needs a
 * new install.
 */
#include "src/screen_record/x11_mouse_tap.hpp"

#include "src/lib/unique_fd.hpp"
#include "src/screen_record/x11_connection.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/record.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cerrno>
#include <cstring>

namespace vellorand::screen_record::x11 {
namespace {

// Categories of RECORD replies (the protocol's numbers; xcb has no names for them).
constexpr uint8_t kFromServer = 0;
constexpr uint8_t kStartOfData = 4;
constexpr uint8_t kEndOfData = 5;

class RecordMouseTap final : public MouseTap {
 public:
  RecordMouseTap() : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  ~RecordMouseTap() override { release_context(); }

  bool install() override {
    if (!wake_fd_) return false;
    control_ = connect_screen();
    data_ = connect_screen();
    if (!control_ || !data_) return false;
    xcb_connection_t* c = control_.conn.get();
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_record_id);
    if (!ext || !ext->present) return false;
    Reply<xcb_record_query_version_reply_t> version(
        xcb_record_query_version_reply(c, xcb_record_query_version(c, 1, 13), nullptr));
    if (!version) return false;

    // Positions are reported from the primary monitor's corner.
    for (const auto& m : query_monitors(control_)) {
      if (m.primary) origin_x_ = m.x, origin_y_ = m.y;
    }

    xcb_record_range_t range;
    std::memset(&range, 0, sizeof range);
    // Core event codes 4 to 6: press, release and motion, with release lying between the two named
    // ends.
    range.device_events.first = XCB_BUTTON_PRESS;
    range.device_events.last = XCB_MOTION_NOTIFY;
    xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    context_ = xcb_generate_id(c);
    Reply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_record_create_context_checked(c, context_, 0, 1, 1, &clients, &range)));
    if (error) {
      context_ = 0;
      return false;
    }
    return true;
  }

  void run(const std::function<void()>& on_listening, const std::function<void(const MouseEvent&)>& on_event) override {
    on_listening_ = &on_listening;
    xcb_connection_t* d = data_.conn.get();
    const auto cookie = xcb_record_enable_context(d, context_);
    xcb_flush(d);
    pollfd fds[2] = {{xcb_get_file_descriptor(d), POLLIN, 0}, {wake_fd_.get(), POLLIN, 0}};
    std::optional<std::chrono::steady_clock::time_point> deadline;
    for (;;) {
      // Replies xcb has already read into its own queue don't make the socket readable, so the
      // queue is emptied before each poll.
      if (!drain(cookie.sequence, on_event)) break;
      int timeout_ms = -1;
      if (deadline) {
        // Rounded up so that a remainder under a millisecond still waits: 0.3 ms gives 1, where
        // truncation would give 0 and end the loop early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        timeout_ms = static_cast<int>(left.count());
      }
      fds[0].revents = fds[1].revents = 0;
      // The eventfd is never read, so it stays readable after a stop; once the deadline is set
      // only the data connection is polled, or the loop would spin.
      if (::poll(fds, deadline ? 1 : 2, timeout_ms) < 0 && errno != EINTR) break;
      if (!deadline && fds[1].revents) {
        // Disabling makes the server send what it still holds, then the end of the data: events
        // that happened before the stop are not lost.
        xcb_record_disable_context(control_.conn.get(), context_);
        xcb_flush(control_.conn.get());
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      }
    }
    release_context();
  }

  // Touches just the eventfd, whose count persists, so a stop that comes before run reaches its
  // poll still takes effect.
  void stop() override {
    if (!wake_fd_) return;
    uint64_t one = 1;
    (void)!::write(wake_fd_.get(), &one, sizeof one);
  }

 private:
  // Hands over every reply already read; false once the server ended the recording or the
  // connection broke.
  bool drain(unsigned sequence, const std::function<void(const MouseEvent&)>& on_event) {
    xcb_connection_t* d = data_.conn.get();
    for (;;) {
      if (xcb_connection_has_error(d)) return false;
      void* raw = nullptr;
      xcb_generic_error_t* error = nullptr;
      // Zero means no reply yet, and the recording goes on; a null reply below means an error or
      // the end of the request.
      if (!xcb_poll_for_reply(d, sequence, &raw, &error)) return true;
      Reply<xcb_generic_error_t> error_owner(error);
      Reply<xcb_record_enable_context_reply_t> reply(static_cast<xcb_record_enable_context_reply_t*>(raw));
      if (!reply) return false;
      if (reply->category == kEndOfData) return false;
      if (reply->category == kStartOfData && on_listening_) {
        (*on_listening_)();
        on_listening_ = nullptr;
      }
      if (reply->category != kFromServer) continue;
      const uint8_t* data = xcb_record_enable_context_data(reply.get());
      const int length = xcb_record_enable_context_data_length(reply.get());
      // One reply can carry several 32-byte events: 64 bytes give offsets 0 and 32, and a shorter
      // tail is skipped.
      for (int at = 0; at + 32 <= length; at += 32) handle(data + at, on_event);
    }
  }

  void handle(const uint8_t* wire, const std::function<void(const MouseEvent&)>& on_event) {
    // Button and motion events share one layout: detail, then root_x and root_y.
    xcb_button_press_event_t e;
    std::memcpy(&e, wire, sizeof e);
    MouseEvent m;
    // The top bit marks events sent by a client; with it masked off, 0x84 counts as 4, a button
    // press.
    switch (e.response_type & 0x7f) {
      case XCB_MOTION_NOTIFY:
        m.kind = MouseEvent::Kind::move;
        break;
      case XCB_BUTTON_PRESS:
        m.kind = MouseEvent::Kind::down;
        break;
      case XCB_BUTTON_RELEASE:
        m.kind = MouseEvent::Kind::up;
        break;
      default:
        return;
    }
    m.button = e.detail;
    // With the primary's corner at x 1920, a root x of 2000 gives 80 and one of 100 gives -1820.
    m.x = e.root_x - origin_x_;
    m.y = e.root_y - origin_y_;
    on_event(m);
  }

  // Called at the end of run and again by the destructor; a context_ of 0, also left by a failed
  // creation, means there is nothing to free.
  void release_context() {
    if (context_ != 0 && control_) {
      xcb_connection_t* c = control_.conn.get();
      xcb_record_disable_context(c, context_);
      xcb_record_free_context(c, context_);
      // Waiting for a reply, whatever it says, ensures the server has handled the two requests
      // above before the connections close.
      Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      context_ = 0;
    }
    data_ = {};
    control_ = {};
  }

  UniqueFd wake_fd_;
  const std::function<void()>* on_listening_ = nullptr;  // until the server confirmed the recording
  ScreenConnection control_, data_;
  xcb_record_context_t context_ = 0;
  int32_t origin_x_ = 0, origin_y_ = 0;
};

}  // namespace

std::unique_ptr<MouseTap> make_mouse_tap() { return std::make_unique<RecordMouseTap>(); }

}  // namespace vellorand::screen_record::x11
