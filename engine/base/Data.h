// A byte buffer handed around by value: file contents, downloads, decoded blobs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}

    /// Null means "no bytes": a failed read and an empty file look the same to callers.
    bool isNull() const { return _bytes.empty(); }
    unsigned char* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }

    /// Replaces the contents with a copy of the given bytes.
    void copy(const unsigned char* bytes, size_t size) {
        if (!bytes || size == 0) {
            _bytes.clear();
            return;
        }
        _bytes.assign(bytes, bytes + size);
    }
    /// Takes the buffer over without copying.
    void fastSet(std::vector<uint8_t>&& bytes) { _bytes = std::move(bytes); }
    void clear() { _bytes.clear(); }

    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t> takeBytes() { return std::move(_bytes); }
    std::string_view view() const {
        return std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size());
    }
    std::string toString() const { return std::string(view()); }

    bool operator==(const Data& other) const { return _bytes == other._bytes; }

    static Data fromString(std::string_view text) {
        return Data(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }

private:
    std::vector<uint8_t> _bytes;
};

} // namespace eng
