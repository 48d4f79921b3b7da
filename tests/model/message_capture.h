#pragma once

#include "model/messages.h"

#include <string>
#include <vector>

// Collects the model's messages for the lifetime of a test.
class MessageCapture {
public:
    struct Shown {
        std::string caption;
        std::string text;
    };
    MessageCapture() {
        SetMessageHook([this](const std::string& caption, const std::string& text) {
            shown.push_back({caption, text});
        });
    }
    ~MessageCapture() { SetMessageHook({}); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<Shown> shown;
};
