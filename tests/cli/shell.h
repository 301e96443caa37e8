#pragma once
// Runs a command in /bin/sh and collects what it writes to standard output.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct Output {
    std::string text;
    int status;   // the exit code; -1 when it did not exit
};

inline Output Shell(const std::string& command)
{
    Output out{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.text.append(buffer, read);
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
