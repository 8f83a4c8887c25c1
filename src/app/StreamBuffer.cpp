/*
 * Owns one GL array buffer; create() must come before upload(), which leaves the buffer bound even
 * for zero bytes.
 */
#include "app/StreamBuffer.h"

#include "app/Gl.h"

namespace app {

StreamBuffer::~StreamBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::create() {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void StreamBuffer::bind() const { glBindBuffer(GL_ARRAY_BUFFER, buffer_); }

void StreamBuffer::upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes == 0) return;
    if (bytes > capacity_) {
        // Room to spare: 1000 bytes reserve 1500, so a later 1200 fits without new storage.
        capacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace app
