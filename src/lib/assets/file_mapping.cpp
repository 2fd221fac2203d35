#include "src/lib/assets/file_mapping.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace vellorand::assets {
namespace {

// The live mappings, read by the signal handler without locks: a slot is claimed by writing its
// start, and its size is set before the start is published.
constexpr size_t kSlots = 4096;
struct Slot {
  std::atomic<uintptr_t> start{0};
  std::atomic<size_t> size{0};
};
Slot g_slots[kSlots];
size_t g_page_size = 0;
struct sigaction g_previous {};

// A read past the end of a file that shrank: the faulting page of our mapping becomes a page of
// zeros and the read goes on. Any other fault goes to the handler that was there before.
void on_bus_error(int signal, siginfo_t* info, void* context) {
  auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (auto& slot : g_slots) {
    uintptr_t start = slot.start.load(std::memory_order_acquire);
    if (start == 0 || address < start || address - start >= slot.size.load(std::memory_order_acquire)) continue;
    void* page = reinterpret_cast<void*>(address & ~(uintptr_t(g_page_size) - 1));
    if (mmap(page, g_page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) return;
    break;
  }
  if (g_previous.sa_flags & SA_SIGINFO) return g_previous.sa_sigaction(signal, info, context);
  if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) return g_previous.sa_handler(signal);
  // The default action: returning faults again with the default handler in place.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(SIGBUS, &fallback, nullptr);
}

bool install_handler() {
  g_page_size = size_t(sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGBUS, &action, &g_previous) == 0;
}

size_t claim_slot(uintptr_t start, size_t size) {
  for (size_t i = 0; i < kSlots; ++i) {
    size_t expected = 0;
    if (!g_slots[i].size.compare_exchange_strong(expected, size, std::memory_order_acq_rel)) continue;
    g_slots[i].start.store(start, std::memory_order_release);
    return i;
  }
  return kSlots;
}

}  // namespace

std::shared_ptr<const FileMapping> FileMapping::map(int fd, size_t size) {
  static std::once_flag once;
  static bool guarded = false;
  std::call_once(once, [] { guarded = install_handler(); });
  if (!guarded || size == 0) return nullptr;
  void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (address == MAP_FAILED) return nullptr;
  size_t slot = claim_slot(reinterpret_cast<uintptr_t>(address), size);
  if (slot == kSlots) {
    munmap(address, size);
    return nullptr;
  }
  return std::shared_ptr<const FileMapping>(new FileMapping(address, size, slot));
}

FileMapping::~FileMapping() {
  g_slots[slot_].start.store(0, std::memory_order_release);
  munmap(address_, size_);
  g_slots[slot_].size.store(0, std::memory_order_release);
}

}  // namespace vellorand::assets
