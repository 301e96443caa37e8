#pragma once

#include <span>
#include <string>
#include <string_view>

#include "balancer.h"
#include "usage.h"

namespace korvel::cli {

// What the options given ask korvel-cli to do.
struct RunOptions {
    BalancerOptions balancing;
    std::string_view bridgeFile;         // --bridge; empty when not asked for
    std::string_view singleBridgeFile;   // --single-bridge
    bool help = false;
    bool version = false;
    std::string error;   // the first option whose value is wrong, as a usage error; empty when none is
};

// Reads the options in the order given; a later one overrides an earlier one.
RunOptions ReadRunOptions(std::span<const GivenOption> given);

}   // namespace korvel::cli
