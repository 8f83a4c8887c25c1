#pragma once
// A vertex buffer refilled every frame (UI vertices, particles, mesh instances). It grows
// to half again the largest upload so far and never shrinks, so a steady frame uploads
// into the same storage without reallocating.
#include <cstddef>
#include <cstdint>

namespace app {

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Makes the buffer (bound to GL_ARRAY_BUFFER afterwards, for attribute set-up).
    void create();
    /// Binds the buffer and replaces its start with `bytes` of `data`.
    void upload(const void* data, size_t bytes);
    void bind() const;
    uint32_t id() const { return buffer_; }

private:
    uint32_t buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace app
