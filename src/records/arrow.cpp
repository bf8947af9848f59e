// Record batches checked against their fields and exported through the Arrow C data interface.
#include "records/arrow.hpp"

#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vantrel::arrow {

namespace {

#if defined(__linux__)
// Below this a block comes from the heap, which reuses memory between calls; larger blocks are
// mapped on their own. Transparent huge pages are not requested: with the common "madvise"
// defragmentation setting, a fault in such a region may stall on compaction, which made large
// batches up to three times slower at random.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
constexpr std::size_t kPage = 4096;

bool is_large(std::size_t bytes) { return bytes >= kLargeBlock; }

// Released large blocks kept for the next batch. Faulting in the fresh pages of a column of
// millions of values costs about as much as generating it; batches made one after another (a loop,
// a stream, the partitions of a worker) reuse the pages of the one before instead. Kept blocks are
// marked lazily free, so under memory pressure the system takes their pages back without asking
// (a block reused after that faults in zero pages, like a new one). At most kCacheBytes are kept,
// the longest-kept blocks making room for newer ones.
class BlockCache {
public:
    // A kept block of at least `bytes` and at most half as large again, or null.
    std::byte* take(std::size_t& bytes) {
        std::lock_guard lock(mutex_);
        std::size_t best = entries_.size();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::size_t have = entries_[i].bytes;
            if (have >= bytes && have - bytes <= bytes / 2 &&
                (best == entries_.size() || have < entries_[best].bytes)) {
                best = i;
            }
        }
        if (best == entries_.size()) return nullptr;
        const Entry e = entries_[best];
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(best));
        held_ -= e.bytes;
        bytes = e.bytes;
        return e.p;
    }

    // Keeps the block, unmapping the longest-kept ones to make room; false when the block alone is
    // more than the cache holds and the caller must unmap it.
    bool keep(std::byte* p, std::size_t bytes) noexcept {
        if (bytes > kCacheBytes) return false;
#if defined(MADV_FREE)
        madvise(p, bytes, MADV_FREE);
#endif
        std::lock_guard lock(mutex_);
        std::size_t evict = 0;
        while (held_ + bytes > kCacheBytes || entries_.size() - evict == kMaxEntries) {
            munmap(entries_[evict].p, entries_[evict].bytes);
            held_ -= entries_[evict].bytes;
            ++evict;
        }
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(evict));
        entries_.push_back(Entry{p, bytes});
        held_ += bytes;
        return true;
    }

    // Unmaps every kept block; true when there was any.
    bool drop_all() noexcept {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) munmap(e.p, e.bytes);
        const bool any = !entries_.empty();
        entries_.clear();
        held_ = 0;
        return any;
    }

    BlockCache() { entries_.reserve(kMaxEntries); }

private:
    static constexpr std::size_t kCacheBytes = std::size_t{256} << 20;
    static constexpr std::size_t kMaxEntries = 64;
    struct Entry {
        std::byte* p;
        std::size_t bytes;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::size_t held_ = 0;
};

// Never destroyed: a batch may be released while the process exits, after static destructors ran.
BlockCache& block_cache() {
    union Immortal {
        BlockCache cache;
        Immortal() : cache() {}
        ~Immortal() {}
    };
    static Immortal holder;
    return holder.cache;
}
#endif

}  // namespace

std::byte* allocate_block(std::size_t& bytes) {
#if defined(__linux__)
    if (is_large(bytes)) {
        bytes = (bytes + kPage - 1) / kPage * kPage;
        if (std::byte* kept = block_cache().take(bytes)) return kept;
        void* raw = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED && block_cache().drop_all()) {
            // The kept blocks count against an address-space limit too: give them back and retry.
            raw = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        }
        if (raw == MAP_FAILED) throw std::bad_alloc();
        return static_cast<std::byte*>(raw);
    }
#endif
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t{kAlignment}));
}

void free_block(std::byte* p, std::size_t bytes) noexcept {
#if defined(__linux__)
    if (is_large(bytes)) {
        if (!block_cache().keep(p, bytes)) munmap(p, bytes);
        return;
    }
#endif
    ::operator delete(p, std::align_val_t{kAlignment});
}

namespace {

const char* format_of(Type t) {
    switch (t) {
        case Type::Int64: return "l";
        case Type::Float64: return "g";
        case Type::Boolean: return "b";
        case Type::Utf8: return "u";
        case Type::UInt8: return "C";
        case Type::Struct: return "+s";
    }
    return "u";
}

std::string_view type_name(Type t) {
    switch (t) {
        case Type::Int64: return "Int64";
        case Type::Float64: return "Float64";
        case Type::Boolean: return "Boolean";
        case Type::Utf8: return "Utf8";
        case Type::UInt8: return "UInt8";
        case Type::Struct: return "Struct";
    }
    return "?";
}

std::optional<std::string> check_column(const Field& f, const Column& c, std::int64_t length) {
    if (c.type != f.type) {
        return "column '" + f.name + "' is " + std::string(type_name(c.type)) + " but its field is " +
               std::string(type_name(f.type));
    }
    if (c.length != length) {
        return "column '" + f.name + "' has " + std::to_string(c.length) + " rows where " + std::to_string(length) +
               " were expected";
    }
    if (c.null_count > 0 && !f.nullable) return "column '" + f.name + "' holds nulls but is not nullable";
    if (f.type == Type::Struct) {
        if (c.children.size() != f.children.size()) return "struct column '" + f.name + "' has the wrong children";
        for (std::size_t i = 0; i < f.children.size(); ++i) {
            if (auto e = check_column(f.children[i], c.children[i], length)) return e;
        }
    }
    return std::nullopt;
}

// Consumers may read a buffer pointer even when the buffer holds nothing; they get this instead of null.
alignas(kAlignment) constexpr std::byte kEmptyBuffer[kAlignment]{};

const void* buffer_ptr(const Buffer& b) { return b.data() ? static_cast<const void*>(b.data()) : kEmptyBuffer; }

// Every exported struct (schema or array, parent or child) owns one of these through private_data.
struct SchemaNode {
    std::string format;
    std::string name;
    std::vector<ArrowSchema> children;
    std::vector<ArrowSchema*> child_ptrs;
};

void release_schema(ArrowSchema* s) {
    if (!s || !s->release) return;
    std::unique_ptr<SchemaNode> node(static_cast<SchemaNode*>(s->private_data));
    // A consumer may have moved a child out (leaving its release null); the rest are released here.
    for (ArrowSchema& child : node->children) {
        if (child.release) child.release(&child);
    }
    s->release = nullptr;
    s->private_data = nullptr;
}

void fill_schema(ArrowSchema* out, std::string_view format, std::string_view name, std::int64_t flags,
                 const std::vector<Field>& children) {
    auto node = std::make_unique<SchemaNode>();
    node->format = format;
    node->name = name;
    node->children.resize(children.size());
    node->child_ptrs.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Field& f = children[i];
        fill_schema(&node->children[i], format_of(f.type), f.name, f.nullable ? kFlagNullable : 0, f.children);
        node->child_ptrs[i] = &node->children[i];
    }
    out->format = node->format.c_str();
    out->name = node->name.c_str();
    out->metadata = nullptr;
    out->flags = flags;
    out->n_children = static_cast<std::int64_t>(children.size());
    out->children = node->child_ptrs.empty() ? nullptr : node->child_ptrs.data();
    out->dictionary = nullptr;
    out->release = &release_schema;
    out->private_data = node.release();
}

struct ArrayNode {
    std::shared_ptr<const RecordBatch> owner;  // keeps every buffer alive while the consumer holds the array
    std::vector<const void*> buffers;
    std::vector<ArrowArray> children;
    std::vector<ArrowArray*> child_ptrs;
};

void release_array(ArrowArray* a) {
    if (!a || !a->release) return;
    std::unique_ptr<ArrayNode> node(static_cast<ArrayNode*>(a->private_data));
    for (ArrowArray& child : node->children) {
        if (child.release) child.release(&child);
    }
    a->release = nullptr;
    a->private_data = nullptr;
}

void fill_array(ArrowArray* out, const std::shared_ptr<const RecordBatch>& owner, std::int64_t length,
                std::int64_t null_count, std::vector<const void*> buffers, const std::vector<Column>& children) {
    auto node = std::make_unique<ArrayNode>();
    node->owner = owner;
    node->buffers = std::move(buffers);
    node->children.resize(children.size());
    node->child_ptrs.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Column& c = children[i];
        std::vector<const void*> bufs{c.validity.empty() ? nullptr : c.validity.data()};
        if (c.type != Type::Struct) bufs.push_back(buffer_ptr(c.values));
        if (c.type == Type::Utf8) bufs.push_back(buffer_ptr(c.data));
        fill_array(&node->children[i], owner, c.length, c.null_count, std::move(bufs), c.children);
        node->child_ptrs[i] = &node->children[i];
    }
    out->length = length;
    out->null_count = null_count;
    out->offset = 0;
    out->n_buffers = static_cast<std::int64_t>(node->buffers.size());
    out->n_children = static_cast<std::int64_t>(children.size());
    out->buffers = node->buffers.data();
    out->children = node->child_ptrs.empty() ? nullptr : node->child_ptrs.data();
    out->dictionary = nullptr;
    out->release = &release_array;
    out->private_data = node.release();
}

}  // namespace

std::optional<std::string> check_batch(const std::vector<Field>& fields, const std::vector<Column>& columns) {
    if (fields.empty()) return std::string("a record batch needs at least one column to know its number of rows");
    if (fields.size() != columns.size()) {
        return "the schema has " + std::to_string(fields.size()) + " fields but " + std::to_string(columns.size()) +
               " columns were given";
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (auto e = check_column(fields[i], columns[i], columns[0].length)) return e;
    }
    return std::nullopt;
}

Result<RecordBatch> make_record_batch(std::vector<Field> fields, std::vector<Column> columns) {
    if (auto e = check_batch(fields, columns)) return Error{ErrorClass::Value, "Failed to create RecordBatch: " + *e};
    RecordBatch b;
    b.length = columns.front().length;
    b.fields = std::move(fields);
    b.columns = std::move(columns);
    return b;
}

void export_schema(const RecordBatch& batch, ArrowSchema* out) { fill_schema(out, "+s", "", 0, batch.fields); }

void export_array(std::shared_ptr<const RecordBatch> owner, ArrowArray* out) {
    const RecordBatch& b = *owner;
    fill_array(out, owner, b.length, 0, {nullptr}, b.columns);
}

}  // namespace vantrel::arrow
