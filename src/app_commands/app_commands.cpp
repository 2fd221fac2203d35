/*
 * Turns a page's call into a native function call, and the function's result into a reply.
 * Registration stores one callable per command name in the dispatcher; a callable that needs
 * arguments reads them one by one, stops at the first error, and passes the native result through
 * `answer`. Callables that use the application or the recorder state hold references to them, not
 * copies.
 */
#include "src/app_commands/app_commands.hpp"

#include "src/lib/export/commands.hpp"
#include "src/lib/ipc/asset_src_read.hpp"
#include "src/lib/ipc/json_read.hpp"

namespace vellorand {
namespace {

using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

// A native error passes through unchanged, while a success has its JSON moved into the reply;
// `result` is taken by value, so nothing else sees it emptied.
Result<Reply> answer(Result<Json> result) {
  if (!result) return result.error();
  return Reply::value(std::move(result.value()));
}

// Reads an optional record under `key` with the recorder's record reader.
template <class Read>
auto optional_record(const Args& args, const std::string& key, Read read) -> decltype(read(nullptr)) {
  // There is no check here for a key the page left out: `read` gets whatever `optional` gave, so
  // an absent record is the reader's to handle.
  auto value = args.optional(key);
  if (!value) return value.error();
  auto record = read(value.value());
  // The reader is never told the key, so its error text is joined with the key here.
  if (!record) return args.invalid(key, record.error().text);
  return record;
}

// With several bad arguments the page hears only of the first in reading order: if `displayId` and
// `fps` are both wrong, the reply names `displayId`. The recorder is not called until all five
// have been read.
Result<Reply> start(AppHandle& app, screen_record::ScreenRecordState& state, const Invocation& call) {
  Args args(call, Args::OnBytes::refuse);
  auto display_id = args.u32("displayId");
  if (!display_id) return display_id.error();
  auto fps = args.u32("fps");
  if (!fps) return fps.error();
  auto scale = args.f32("scaleFactor");
  if (!scale) return scale.error();
  auto crop = optional_record(args, "crop", screen_record::read_crop_rect);
  if (!crop) return crop.error();
  auto origin = optional_record(args, "cropOriginPrimary", screen_record::read_point_f);
  if (!origin) return origin.error();
  return answer(screen_record::screen_record_start(app, state, display_id.value(), fps.value(), scale.value(),
                                                   crop.value(), origin.value()));
}

Result<Reply> stage(const AppPaths& paths, const Invocation& call) {
  Args args(call, Args::OnBytes::refuse);
  auto list = args.required("assets");
  if (!list) return list.error();
  // The list is parsed before `publicDir` is read, so a malformed list is reported even when the
  // folder is missing too.
  auto assets = ipc::read_asset_src_list(*list.value());
  if (!assets) return args.invalid("assets", assets.error().text);
  auto public_dir = args.string("publicDir");
  if (!public_dir) return public_dir.error();
  return answer(exports::stage_export_assets(paths, assets.value(), public_dir.value()));
}

// A command that reads one string argument and hands it to `run`.
template <class Run>
ipc::AppCommand with_string(const char* key, Run run) {
  // The callable outlives this function, so it holds its own copy of `run`; `key` is kept as a
  // bare pointer and must point at lasting text, such as the literals passed below.
  return [key, run](const Invocation& call) -> Result<Reply> {
    auto value = Args(call, Args::OnBytes::refuse).string(key);
    if (!value) return value.error();
    return answer(run(value.value()));
  };
}

}  // namespace

void register_app_commands(ipc::Dispatcher& dispatcher, AppHandle& app, screen_record::ScreenRecordState& state) {
  dispatcher.add_command("screen_record_list_displays",
                         [](const Invocation&) { return answer(screen_record::screen_record_list_displays()); });
  dispatcher.add_command("screen_record_start",
                         [&app, &state](const Invocation& call) { return start(app, state, call); });
  dispatcher.add_command("screen_record_stop",
                         [&state](const Invocation&) { return answer(screen_record::screen_record_stop(state)); });
  dispatcher.add_command("screen_record_cancel",
                         [&state](const Invocation&) { return answer(screen_record::screen_record_cancel(state)); });
  dispatcher.add_command("prepare_render_bundle", with_string("version", [&app](const std::string& version) {
                           return exports::prepare_render_bundle(app, version);
                         }));
  // The paths are asked of `app` at each call, not captured at registration.
  dispatcher.add_command("stage_export_assets", [&app](const Invocation& call) { return stage(app.paths(), call); });
  dispatcher.add_command("cleanup_export_assets", with_string("publicDir", [&app](const std::string& dir) {
                           return exports::cleanup_export_assets(app.paths(), dir);
                         }));
  dispatcher.add_command("open_in_finder", with_string("path", exports::open_in_finder));
  dispatcher.add_command("vellorand_project_root",
                         [](const Invocation&) { return answer(exports::vellorand_project_root()); });
}

}  // namespace vellorand
