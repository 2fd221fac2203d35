#pragma once
// The application's nine native commands, each reading its page arguments in a fixed order.
#include "src/lib/app_handle.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/screen_record/commands.hpp"

namespace vellorand {

// `app` and `state` are injected into the commands that take them and must outlive `dispatcher`.
void register_app_commands(ipc::Dispatcher& dispatcher, AppHandle& app, screen_record::ScreenRecordState& state);

}  // namespace vellorand
