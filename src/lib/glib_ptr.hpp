#pragma once
// The one owner of GLib objects and allocations: a unique_ptr that frees with the matching GLib
// call. Refs are taken explicitly with `retain`; widgets a GTK container owns are never wrapped.
#include <glib-object.h>

#include <memory>

namespace vellorand {

template <auto Free>
struct FreeWith {
  template <class P>
  void operator()(P* p) const noexcept {
    Free(p);
  }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

inline void unref_object(gpointer object) { g_object_unref(object); }
template <class T>
using GRef = Owned<T, unref_object>;  // GRef<GInputStream>, GRef<WebKitURISchemeResponse>, …

using GChars = Owned<char, g_free>;
using GErrorPtr = Owned<GError, g_error_free>;
using GBytesPtr = Owned<GBytes, g_bytes_unref>;

// A new reference to an object someone else owns.
template <class T>
GRef<T> retain(T* borrowed) {
  return GRef<T>(static_cast<T*>(g_object_ref(borrowed)));
}

}  // namespace vellorand
