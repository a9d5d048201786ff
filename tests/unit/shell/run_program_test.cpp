// The shell a command runs under, its arguments, and the marked prompt.

#include "shell/prompt_mark.h"
#include "shell/run_program.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sets (or with null, removes) an environment variable for one test.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The value is copied out before setenv or unsetenv runs, since either may invalidate the
        // pointer getenv returned.
        if (had_)
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentValue()
    {
        // had_ tells an unset variable from an empty one; old_ is empty for both.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(RunProgramTest, TheShellIsTheUsersElseBinSh)
{
    struct Case {
        const char* value;
        const char* shell;
    };
    const Case cases[] = {{"/bin/bash", "/bin/bash"}, {"", "/bin/sh"}, {nullptr, "/bin/sh"}};
    for (const Case& c : cases) {
        // Built anew on each pass, so one case's value is put back before the next is set.
        EnvironmentValue shell("SHELL", c.value);
        EXPECT_EQ(ShellPath(), c.shell) << (c.value ? c.value : "(unset)");
    }
}

TEST(RunProgramTest, TheCommandIsOneArgumentAfterDashC)
{
    using Args = std::vector<std::string>;
    // An empty command gives no -c at all, just the shell's name without its directory.
    EXPECT_EQ(ShellArguments("/bin/sh", ""), Args{"sh"});
    EXPECT_EQ(ShellArguments("/usr/bin/zsh", "ls -l; echo 'a b' | wc"),
              (Args{"zsh", "-c", "ls -l; echo 'a b' | wc"}));
    EXPECT_EQ(ShellArguments("fish", "dir"), (Args{"fish", "-c", "dir"}));
}

TEST(RunProgramTest, ThePromptGetsTheMarkOnlyWhenItIsThere)
{
    {
        EnvironmentValue prompt("PROMPT", "$p$g");
        MarkPromptInEnvironment();
        EXPECT_STREQ(std::getenv("PROMPT"), "$p$g[TA] ");
    }
    {
        // An unset PROMPT must stay unset rather than be created holding the mark alone.
        EnvironmentValue prompt("PROMPT", nullptr);
        MarkPromptInEnvironment();
        EXPECT_EQ(std::getenv("PROMPT"), nullptr);
    }
}

} // namespace
