#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace korvel {

// A list of plain values that keeps its first N in place and goes to the
// heap only beyond them: for working lists that mostly hold a few entries,
// where an allocation would cost more than the work on them. Entries are
// moved as bytes, which keeps the code small in the web module.
template <typename T, std::size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T>, "entries are copied as bytes");

public:
    // Provided, so that a value-initialised list does not clear its storage.
    InlineList() : m_data(InPlace()) {}
    InlineList(const InlineList& other) : m_data(InPlace()) { append(other.begin(), other.end()); }
    InlineList(InlineList&& other) noexcept : m_data(InPlace()) { Take(other); }
    InlineList& operator=(const InlineList& other)
    {
        if (this != &other) {
            m_size = 0;
            append(other.begin(), other.end());
        }
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept
    {
        if (this != &other) {
            clear();
            Take(other);
        }
        return *this;
    }
    ~InlineList() { Release(); }

    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T& back() { return m_data[m_size - 1]; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            Grow(count);
    }

    // A new entry, value-initialised, filled by the caller where it stands.
    T& emplace_back()
    {
        if (m_size == m_capacity)
            Grow(2 * m_capacity);
        return *::new (static_cast<void*>(m_data + m_size++)) T();
    }
    T& emplace_back(const T& value)
    {
        if (m_size == m_capacity) {
            const T copy = value;   // `value` may stand in this list
            Grow(2 * m_capacity);
            return *::new (static_cast<void*>(m_data + m_size++)) T(copy);
        }
        return *::new (static_cast<void*>(m_data + m_size++)) T(value);
    }
    void push_back(const T& value) { emplace_back(value); }

    void append(const T* first, const T* last)
    {
        const auto count = static_cast<std::size_t>(last - first);
        reserve(m_size + count);
        if (count > 0)
            std::memcpy(static_cast<void*>(m_data + m_size), static_cast<const void*>(first), count * sizeof(T));
        m_size += count;
    }

    // Empty again, and in place.
    void clear()
    {
        Release();
        m_data = InPlace();
        m_capacity = N;
        m_size = 0;
    }

private:
    T* InPlace() { return reinterpret_cast<T*>(m_bytes); }
    bool OnHeap() const { return m_data != reinterpret_cast<const T*>(m_bytes); }

    void Release()
    {
        if (OnHeap())
            ::operator delete(static_cast<void*>(m_data));
    }

    void Grow(std::size_t capacity)
    {
        T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (m_size > 0)
            std::memcpy(static_cast<void*>(grown), static_cast<const void*>(m_data), m_size * sizeof(T));
        Release();
        m_data = grown;
        m_capacity = capacity;
    }

    void Take(InlineList& other)
    {
        if (other.OnHeap()) {
            m_data = other.m_data;
            m_size = other.m_size;
            m_capacity = other.m_capacity;
            other.m_data = other.InPlace();
            other.m_capacity = N;
            other.m_size = 0;
        } else {
            append(other.begin(), other.end());
            other.m_size = 0;
        }
    }

    alignas(T) unsigned char m_bytes[N * sizeof(T)];
    T* m_data;   // m_bytes, or the heap once the entries outgrow it
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

}   // namespace korvel
