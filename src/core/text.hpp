// Helpers shared by the text generators.
#pragma once

#include <string>
#include <utility>

namespace vantrel {

// The returning form of an appending generator: Append(args..., out) adds one value to out.
template <auto Append, class... Args>
std::string returning(Args&&... args) {
    std::string out;
    Append(std::forward<Args>(args)..., out);
    return out;
}

}  // namespace vantrel
