/*
 * Keeps the buffer's owned heap block: reserve grows it with realloc and empties the valid range,
 * setLength clamps the end to the capacity, and the destructor frees owned storage.
 */
#include "files/CipherBuffer.h"

#include <cstdlib>

CCipherBuffer::~CCipherBuffer() {
    if (m_ownsStorage) {
        std::free(m_storage);
    }
}

unsigned CCipherBuffer::setLength(unsigned count) {
    if (count > m_capacity) {
        count = m_capacity;
    }
    if (count < m_begin) {
        m_begin = count;
    }
    m_end = count;
    return count;
}

bool CCipherBuffer::reserve(unsigned size) {
    if (!m_ownsStorage || m_capacity >= size) {
        return true;
    }
    void* grown = std::realloc(m_storage, size);
    if (grown == nullptr) {
        return false;
    }
    m_storage = static_cast<unsigned char*>(grown);
    m_capacity = size;
    m_begin = 0;
    m_end = 0;
    return true;
}
