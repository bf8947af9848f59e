// Arrow columns built in place (64-byte aligned buffers, validity bitmaps made as values arrive) and their
// export through the Arrow C data interface.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "records/arrow_abi.hpp"

namespace vantrel::arrow {

inline constexpr std::size_t kAlignment = 64;

// Memory of buffers: small blocks from the aligned heap; large ones mapped from the operating
// system, and on release kept for reuse by the next large buffer while a bounded cache has room.
// `bytes` is rounded up to what the block really holds; release with the same rounded size.
std::byte* allocate_block(std::size_t& bytes);
void free_block(std::byte* p, std::size_t bytes) noexcept;

// One owned, 64-byte aligned, growable block of bytes; zero-filled only where the builders ask for it.
class Buffer {
public:
    Buffer() = default;
    explicit Buffer(std::size_t capacity) { reserve(capacity); }
    Buffer(Buffer&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)),
          capacity_(std::exchange(o.capacity_, 0)) {}
    Buffer& operator=(Buffer&& o) noexcept {
        if (this != &o) {
            release();
            data_ = std::exchange(o.data_, nullptr);
            size_ = std::exchange(o.size_, 0);
            capacity_ = std::exchange(o.capacity_, 0);
        }
        return *this;
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { release(); }

    std::byte* data() { return data_; }
    const std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        std::size_t rounded = (capacity + kAlignment - 1) / kAlignment * kAlignment;
        std::byte* fresh = allocate_block(rounded);
        if (size_) std::memcpy(fresh, data_, size_);
        release();
        data_ = fresh;
        capacity_ = rounded;
    }
    // Room for `extra` more bytes; capacity doubles so appends stay amortised constant.
    std::byte* grow(std::size_t extra) {
        if (size_ + extra > capacity_) reserve(std::max(size_ + extra, capacity_ * 2));
        std::byte* p = data_ + size_;
        size_ += extra;
        return p;
    }
    void resize_zeroed(std::size_t size) {
        reserve(size);
        if (size > size_) std::memset(data_ + size_, 0, size - size_);
        size_ = size;
    }
    template <class T>
    T* as() { return reinterpret_cast<T*>(data_); }
    template <class T>
    const T* as() const { return reinterpret_cast<const T*>(data_); }

private:
    void release() noexcept {
        if (data_) free_block(data_, capacity_);
        data_ = nullptr;
        capacity_ = 0;
    }
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

enum class Type : std::uint8_t { Int64, Float64, Boolean, Utf8, UInt8, Struct };

// A field of a schema: name, type, nullability and, for structs, the children.
struct Field {
    std::string name;
    Type type = Type::Utf8;
    bool nullable = false;
    std::vector<Field> children;
};

// A finished column: the buffers of one array, in the order the C data interface lists them.
struct Column {
    Type type = Type::Utf8;
    std::int64_t length = 0;
    std::int64_t null_count = 0;
    Buffer validity;  // empty when the column has no null
    Buffer values;    // fixed-width values, bit-packed booleans, or 32-bit string offsets
    Buffer data;      // string bytes (Utf8 only)
    std::vector<Column> children;
};

// Validity bits, created only when the first null arrives (all earlier entries valid).
class Validity {
public:
    void reserve(std::size_t n) { reserved_ = n; }
    void push_valid(std::size_t i) {
        if (bits_.empty()) return;
        cover(i);
        bits_.as<std::uint8_t>()[i >> 3] |= static_cast<std::uint8_t>(1u << (i & 7));
    }
    void push_valid_run(std::size_t start, std::size_t n) {
        if (bits_.empty()) return;
        for (std::size_t i = start; i < start + n; ++i) push_valid(i);
    }
    void push_null(std::size_t i) {
        if (bits_.empty()) {
            bits_.resize_zeroed((std::max(reserved_, i + 1) + 7) / 8);
            auto* b = bits_.as<std::uint8_t>();
            std::memset(b, 0xFF, i >> 3);
            for (std::size_t k = i & ~std::size_t{7}; k < i; ++k) b[k >> 3] |= static_cast<std::uint8_t>(1u << (k & 7));
        } else {
            cover(i);
        }
        ++nulls_;
    }
    std::int64_t null_count() const { return static_cast<std::int64_t>(nulls_); }
    Buffer take(std::size_t length) {
        if (!bits_.empty()) bits_.resize_zeroed((length + 7) / 8);
        return std::move(bits_);
    }
    // A column of `length` entries of type `t` that takes these bits; its builder adds the buffers.
    Column column(Type t, std::size_t length) {
        Column c;
        c.type = t;
        c.length = static_cast<std::int64_t>(length);
        c.null_count = null_count();
        c.validity = take(length);
        return c;
    }

private:
    void cover(std::size_t i) {
        if ((i >> 3) >= bits_.size()) bits_.resize_zeroed(std::max((i >> 3) + 1, bits_.size() * 2));
    }
    Buffer bits_;
    std::size_t reserved_ = 0;
    std::size_t nulls_ = 0;
};

// Fixed-width values (Int64, Float64, UInt8).
template <class T, Type Kind>
class PrimitiveBuilder {
public:
    explicit PrimitiveBuilder(std::size_t reserve = 0) : values_(reserve * sizeof(T)) { validity_.reserve(reserve); }
    void append(T v) {
        validity_.push_valid(length_);
        std::memcpy(values_.grow(sizeof(T)), &v, sizeof(T));
        ++length_;
    }
    void append_null() {
        validity_.push_null(length_);
        std::memset(values_.grow(sizeof(T)), 0, sizeof(T));
        ++length_;
    }
    // Room for n values written straight into the buffer: the fast path of numeric columns.
    T* append_n(std::size_t n) {
        T* p = reinterpret_cast<T*>(values_.grow(n * sizeof(T)));
        validity_.push_valid_run(length_, n);
        length_ += n;
        return p;
    }
    std::size_t length() const { return length_; }
    Column finish() {
        Column c = validity_.column(Kind, length_);
        c.values = std::move(values_);
        return c;
    }

private:
    Buffer values_;
    Validity validity_;
    std::size_t length_ = 0;
};

using Int64Builder = PrimitiveBuilder<std::int64_t, Type::Int64>;
using Float64Builder = PrimitiveBuilder<double, Type::Float64>;
using UInt8Builder = PrimitiveBuilder<std::uint8_t, Type::UInt8>;

class BooleanBuilder {
public:
    explicit BooleanBuilder(std::size_t reserve = 0) : bits_((reserve + 7) / 8) { validity_.reserve(reserve); }
    void append(bool v) {
        validity_.push_valid(length_);
        push(v);
    }
    void append_null() {
        validity_.push_null(length_);
        push(false);
    }
    // n non-null values from draw(), packed eight to a byte as they are drawn.
    template <class Draw>
    void fill(std::size_t n, Draw&& draw) {
        validity_.push_valid_run(length_, n);
        std::size_t i = 0;
        while (i < n && (length_ & 7) != 0) {
            push(draw());
            ++i;
        }
        const std::size_t whole = (n - i) / 8;
        if (whole > 0) {
            std::byte* out = bits_.grow(whole);
            for (std::size_t k = 0; k < whole; ++k) {
                unsigned byte = 0;
                for (unsigned bit = 0; bit < 8; ++bit) byte |= static_cast<unsigned>(draw() ? 1u : 0u) << bit;
                out[k] = static_cast<std::byte>(byte);
            }
            length_ += whole * 8;
            i += whole * 8;
        }
        for (; i < n; ++i) push(draw());
    }
    std::size_t length() const { return length_; }
    Column finish() {
        Column c = validity_.column(Type::Boolean, length_);
        c.values = std::move(bits_);
        return c;
    }

private:
    void push(bool v) {
        if ((length_ & 7) == 0) *bits_.grow(1) = std::byte{0};
        if (v) bits_.as<std::uint8_t>()[length_ >> 3] |= static_cast<std::uint8_t>(1u << (length_ & 7));
        ++length_;
    }
    Buffer bits_;
    Validity validity_;
    std::size_t length_ = 0;
};

// UTF-8 strings with 32-bit offsets: one offsets buffer and one data buffer.
class Utf8Builder {
public:
    explicit Utf8Builder(std::size_t reserve = 0, std::size_t bytes_hint = 0)
        : offsets_((reserve + 1) * sizeof(std::int32_t)), data_(bytes_hint) {
        validity_.reserve(reserve);
        std::memset(offsets_.grow(sizeof(std::int32_t)), 0, sizeof(std::int32_t));
    }
    void append(std::string_view s) {
        validity_.push_valid(length_);
        if (!s.empty()) std::memcpy(data_.grow(s.size()), s.data(), s.size());
        push_offset();
    }
    void append_null() {
        validity_.push_null(length_);
        push_offset();
    }
    // n non-null values, each appended to a text block by append_one(block); the block moves into
    // the data buffer whenever it passes a few pages, so each value costs its own writing and one
    // offset store.
    template <class AppendOne>
    void fill(std::size_t n, AppendOne&& append_one) {
        constexpr std::size_t kFlushBytes = std::size_t{1} << 16;
        validity_.push_valid_run(length_, n);
        auto* offsets = reinterpret_cast<std::int32_t*>(offsets_.grow(n * sizeof(std::int32_t)));
        std::string block;
        block.reserve(kFlushBytes + 1024);
        std::size_t base = data_.size();
        auto flush = [&] {
            if (!block.empty()) std::memcpy(data_.grow(block.size()), block.data(), block.size());
            base += block.size();
            block.clear();
        };
        for (std::size_t i = 0; i < n; ++i) {
            append_one(block);
            const std::size_t end = base + block.size();
            if (end > 0x7FFFFFFFu) overflow_ = true;
            offsets[i] = static_cast<std::int32_t>(overflow_ ? 0 : end);
            if (block.size() >= kFlushBytes) [[unlikely]] {
                if (i < 4096 && i + 1 < n) data_.reserve(end / (i + 1) * n + end / (i + 1) * n / 4 + 64);
                flush();
            }
        }
        flush();
        length_ += n;
    }
    std::size_t length() const { return length_; }
    std::size_t data_size() const { return data_.size(); }
    // Room for `total` bytes of text in all; pages reserved and never written cost no memory.
    void reserve_data(std::size_t total) { data_.reserve(total); }
    // A column holds at most 2^31 - 1 bytes of text; past that the offsets cannot address it.
    bool overflowed() const { return overflow_; }
    Result<Column> finish(std::string_view field_name) {
        if (overflow_) {
            return Error{ErrorClass::Value, "Field '" + std::string(field_name) +
                                                "': string column exceeds 2147483647 bytes of text"};
        }
        Column c = validity_.column(Type::Utf8, length_);
        c.values = std::move(offsets_);
        c.data = std::move(data_);
        return c;
    }

private:
    void push_offset() {
        std::size_t end = data_.size();
        if (end > 0x7FFFFFFFu) overflow_ = true;
        auto off = static_cast<std::int32_t>(overflow_ ? 0 : end);
        std::memcpy(offsets_.grow(sizeof(std::int32_t)), &off, sizeof(off));
        ++length_;
    }
    Buffer offsets_;
    Buffer data_;
    Validity validity_;
    std::size_t length_ = 0;
    bool overflow_ = false;
};

// A struct column of non-nullable children; a null entry marks only the struct's own validity.
class StructBuilder {
public:
    explicit StructBuilder(std::size_t reserve = 0) { validity_.reserve(reserve); }
    void append_valid() {
        validity_.push_valid(length_);
        ++length_;
    }
    void append_null() {
        validity_.push_null(length_);
        ++length_;
    }
    Column finish(std::vector<Column> children) {
        Column c = validity_.column(Type::Struct, length_);
        c.children = std::move(children);
        return c;
    }

private:
    Validity validity_;
    std::size_t length_ = 0;
};

// A record batch: the fields and one column per field, all of `length` rows.
struct RecordBatch {
    std::vector<Field> fields;
    std::vector<Column> columns;
    std::int64_t length = 0;
};

// Checks that the columns match the fields (count, types, lengths, nulls only where nullable);
// the message is what "Failed to create RecordBatch: {}" carries.
std::optional<std::string> check_batch(const std::vector<Field>& fields, const std::vector<Column>& columns);

// Assembles a batch, or fails with "Failed to create RecordBatch: {}".
Result<RecordBatch> make_record_batch(std::vector<Field> fields, std::vector<Column> columns);

// Export through the C data interface. The schema describes the batch as a struct of its fields;
// the array is that struct. Each exported array keeps the batch alive through `owner` until the
// consumer releases it; the release callbacks run exactly once per exported struct.
void export_schema(const RecordBatch& batch, ArrowSchema* out);
void export_array(std::shared_ptr<const RecordBatch> owner, ArrowArray* out);

}  // namespace vantrel::arrow
