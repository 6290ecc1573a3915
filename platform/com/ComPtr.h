#pragma once

#include "platform/com/Unknown.h"

#include <utility>

namespace platform {

namespace Com {
// Holds one reference to an interface and releases it when it goes.
template <typename T> class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(const ComPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr attach(T* p)
    {
        ComPtr r;
        r.m_p = p;
        return r;
    }

    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // For calls that hand out a new reference through a void** argument.
    void** put()
    {
        reset();
        return reinterpret_cast<void**>(&m_p);
    }

    template <typename U> ComPtr<U> as(HResult* status = nullptr) const
    {
        ComPtr<U> r;
        const HResult hr = m_p ? m_p->QueryInterface(U::Iid, r.put()) : Pointer;
        if (status)
            *status = hr;
        if (failed(hr))
            r.reset();
        return r;
    }

private:
    T* m_p = nullptr;
};
} // namespace Com

} // namespace platform
