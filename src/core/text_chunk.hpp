// Text values stored back to back: the container text batches are made in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Text values stored back to back in one buffer: no allocation per value.
class TextChunk {
public:
    void reserve(std::size_t values, std::size_t bytes) {
        ends_.reserve(values);
        bytes_.reserve(bytes);
    }
    std::string& buffer() { return bytes_; }
    // Closes the value appended to buffer() since the previous close.
    void close() { ends_.push_back(bytes_.size()); }
    void clear() {
        ends_.clear();
        bytes_.clear();
    }
    void swap(TextChunk& o) noexcept {
        bytes_.swap(o.bytes_);
        ends_.swap(o.ends_);
    }

    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t b = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_.data() + b, ends_[i] - b);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

}  // namespace vantrel
