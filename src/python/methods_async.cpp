// Faker methods that generate records on a background runtime and resolve asyncio futures.
#include "python/binder.hpp"

namespace vantrel::py {

std::span<const MethodEntry> async_methods() { return {}; }

}  // namespace vantrel::py
