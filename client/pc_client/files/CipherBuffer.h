// A growable byte buffer that the enciphered-file operations fill: storage of
// `capacity` bytes, of which [begin, end) are valid.
#pragma once

class CCipherBuffer {
public:
    CCipherBuffer() = default;
    ~CCipherBuffer();
    CCipherBuffer(const CCipherBuffer&) = delete;
    CCipherBuffer& operator=(const CCipherBuffer&) = delete;

    unsigned char* data() const { return m_storage + m_begin; }
    unsigned char* storage() const { return m_storage; }
    unsigned capacity() const { return m_capacity; }
    unsigned length() const { return m_end - m_begin; }

    // Sets the end of the valid bytes (at most the capacity) and returns it.
    unsigned setLength(unsigned count);
    // Grows the storage to exactly `size` bytes when it is smaller; a grown
    // buffer keeps its bytes but its length becomes 0. False, changing
    // nothing, when the memory cannot be had.
    bool reserve(unsigned size);

private:
    unsigned m_capacity = 0;
    unsigned m_begin = 0;
    unsigned m_end = 0;
    bool m_ownsStorage = true;
    unsigned char* m_storage = nullptr;
};
