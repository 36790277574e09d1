#pragma once
/// @file
/// The file's own description.

#include <string>

namespace demo {

// Heads a group of declarations: a blank line follows, so it documents nothing.

/// Documents Widget.
class Widget {
public:
    /// Documents size().
    int size() const { return size_; }
    int width = 0;  ///< documents width,
                    ///< and goes on here
    /// Documents the next one, not the one above.
    int height = 0;
    const char* url = "http://example.org";  ///< a literal's "//" is no comment
    int area() const {
        // Inside a body: stays a plain comment.
        return width * height;  // so does this
    }
    ///@{
    /// Shared by both below.
    int left, top;
    int right, bottom;
    ///@}

private:
    int size_ = 0;
};

}  // namespace demo
