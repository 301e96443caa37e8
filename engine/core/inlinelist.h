#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace korvel {

// A list of plain values that keeps its first N in place and goes to the
// heap only beyond them: for working lists that mostly hold a few entries,
// where an allocation would cost more than the work on them.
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
            clear();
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
    ~InlineList() = default;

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
        if (count > N) {
            Spill();
            m_heap.reserve(count);
            m_data = m_heap.data();
        }
    }

    // A new entry, value-initialised, filled by the caller where it stands.
    T& emplace_back()
    {
        if (!m_spilled && m_size < N)
            return *::new (Slot(m_size++)) T();
        Spill();
        ++m_size;
        T& added = m_heap.emplace_back();
        m_data = m_heap.data();
        return added;
    }
    T& emplace_back(const T& value)
    {
        if (!m_spilled && m_size < N)
            return *::new (Slot(m_size++)) T(value);
        Spill();
        ++m_size;
        T& added = m_heap.emplace_back(value);
        m_data = m_heap.data();
        return added;
    }
    void push_back(const T& value) { emplace_back(value); }

    void append(const T* first, const T* last)
    {
        const auto count = static_cast<std::size_t>(last - first);
        if (!m_spilled && m_size + count <= N) {
            if (count > 0)
                std::memcpy(Slot(m_size), static_cast<const void*>(first), count * sizeof(T));
            m_size += count;
            return;
        }
        Spill();
        m_heap.insert(m_heap.end(), first, last);
        m_size = m_heap.size();
        m_data = m_heap.data();
    }

    void clear()
    {
        m_size = 0;
        m_spilled = false;
        m_heap.clear();
        m_data = InPlace();
    }

private:
    void* Slot(std::size_t i) { return m_bytes + i * sizeof(T); }
    T* InPlace() { return reinterpret_cast<T*>(m_bytes); }

    void Spill()
    {
        if (m_spilled)
            return;
        m_heap.reserve(2 * N);
        m_heap.assign(m_data, m_data + m_size);
        m_spilled = true;
        m_data = m_heap.data();
    }

    void Take(InlineList& other)
    {
        if (other.m_spilled) {
            m_heap = std::move(other.m_heap);
            m_spilled = true;
            m_size = other.m_size;
            m_data = m_heap.data();
        } else {
            append(other.begin(), other.end());
        }
        other.clear();
    }

    alignas(T) unsigned char m_bytes[N * sizeof(T)];
    T* m_data;   // m_bytes, or the heap's entries once spilled
    std::size_t m_size = 0;
    bool m_spilled = false;
    std::vector<T> m_heap;
};

}   // namespace korvel
