#pragma once

#include "platform/prompts.h"
#include "platform/scripted_prompts.h"

#include <memory>

// Installs a ScriptedPrompts for the lifetime of the object and restores the
// previous prompts afterwards.
class ScopedScriptedPrompts {
public:
    ScopedScriptedPrompts() {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts_ = scripted.get();
        previous_ = setPrompts(std::move(scripted));
    }
    ~ScopedScriptedPrompts() { setPrompts(std::move(previous_)); }
    ScopedScriptedPrompts(const ScopedScriptedPrompts&) = delete;
    ScopedScriptedPrompts& operator=(const ScopedScriptedPrompts&) = delete;

    ScriptedPrompts* operator->() const { return prompts_; }
    ScriptedPrompts& operator*() const { return *prompts_; }

private:
    ScriptedPrompts* prompts_;
    std::unique_ptr<Prompts> previous_;
};
