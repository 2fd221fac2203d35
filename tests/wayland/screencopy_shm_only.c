// Preloaded into the wlroots portal of the headless test desktop, which has no GPU: the
// compositor's pixman renderer offers frames in shared memory only, but this portal version refuses
// to start a screen cast unless the compositor also names a DMA-BUF format. So the screencopy
// protocol is announced at version 2 (frames into shared memory), and each frame's shared-memory
// format is also reported as its DMA-BUF format. With no GPU to allocate DMA-BUFs, the portal then
// offers its PipeWire stream in shared memory, as the recorder asks for.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>
#include <wayland-client.h>

#define MAX_REGISTRIES 16

static struct {
  struct wl_proxy* proxy;
  const struct wl_registry_listener* listener;
  void* data;
} registries[MAX_REGISTRIES];

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) {
  for (int i = 0; i < MAX_REGISTRIES; ++i) {
    if (registries[i].proxy != (struct wl_proxy*)registry) continue;
    if (strcmp(interface, "zwlr_screencopy_manager_v1") == 0 && version > 2) version = 2;
    registries[i].listener->global(registries[i].data, registry, name, interface, version);
    return;
  }
  (void)data;
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  for (int i = 0; i < MAX_REGISTRIES; ++i)
    if (registries[i].proxy == (struct wl_proxy*)registry) {
      registries[i].listener->global_remove(registries[i].data, registry, name);
      return;
    }
  (void)data;
}

static const struct wl_registry_listener wrapped = {on_global, on_global_remove};

// The screencopy frame's events, of which only `buffer` is changed: it reports the frame's
// format to the `linux_dmabuf` handler as well. Laid out as the protocol's listener.
struct frame_listener {
  void (*buffer)(void*, void*, uint32_t format, uint32_t width, uint32_t height, uint32_t stride);
  void (*flags)(void*, void*, uint32_t);
  void (*ready)(void*, void*, uint32_t, uint32_t, uint32_t);
  void (*failed)(void*, void*);
  void (*damage)(void*, void*, uint32_t, uint32_t, uint32_t, uint32_t);
  void (*linux_dmabuf)(void*, void*, uint32_t format, uint32_t width, uint32_t height);
  void (*buffer_done)(void*, void*);
};
static const struct frame_listener* frame_real;
static struct frame_listener frame_wrapped;

static uint32_t drm_format_of_shm(uint32_t format) {
  if (format == 0) return 0x34325241;  // ARGB8888
  if (format == 1) return 0x34325258;  // XRGB8888
  return format;
}

static void on_frame_buffer(void* data, void* frame, uint32_t format, uint32_t width, uint32_t height,
                            uint32_t stride) {
  frame_real->linux_dmabuf(data, frame, drm_format_of_shm(format), width, height);
  frame_real->buffer(data, frame, format, width, height, stride);
}

int wl_proxy_add_listener(struct wl_proxy* proxy, void (**implementation)(void), void* data) {
  static int (*real)(struct wl_proxy*, void (**)(void), void*);
  if (!real) real = (int (*)(struct wl_proxy*, void (**)(void), void*))dlsym(RTLD_NEXT, "wl_proxy_add_listener");
  if (strcmp(wl_proxy_get_class(proxy), "zwlr_screencopy_frame_v1") == 0) {
    frame_real = (const struct frame_listener*)implementation;
    frame_wrapped = *frame_real;
    frame_wrapped.buffer = on_frame_buffer;
    return real(proxy, (void (**)(void)) & frame_wrapped, data);
  }
  if (strcmp(wl_proxy_get_class(proxy), "wl_registry") == 0) {
    for (int i = 0; i < MAX_REGISTRIES; ++i) {
      if (registries[i].proxy) continue;
      registries[i].proxy = proxy;
      registries[i].listener = (const struct wl_registry_listener*)implementation;
      registries[i].data = data;
      return real(proxy, (void (**)(void)) & wrapped, data);
    }
  }
  return real(proxy, implementation, data);
}
