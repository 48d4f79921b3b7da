#pragma once

#include <functional>
#include <string>

// The model's only way to talk to the user: a message box with one OK button.
// The application installs a hook that shows a real box; by default the text goes
// to standard error. An empty caption means the application's own title.
using MessageHook = std::function<void(const std::string& caption, const std::string& text)>;

void SetMessageHook(MessageHook hook);
void ShowMessage(const std::string& text, const std::string& caption = {});
