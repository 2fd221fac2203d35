#pragma once
#include <string>

namespace vellorand::screen_record {

// A random version-4 UUID in its hyphenated lower-case form.
std::string random_uuid_v4();

}  // namespace vellorand::screen_record
