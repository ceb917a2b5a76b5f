// The cost of the terminal prompt check per key press, on $DISPLAY with
// whatever window has the focus (bench/prompt_check_cost.py focuses an
// xterm): the first check after a focus change, then the steady state.
//
//     build/bench/prompt_check_cost [--presses 5000] [--gap-us 200]

#include "platform/x11/X11TerminalPromptCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace tovik;
using Clock = std::chrono::steady_clock;

namespace {

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

const char* nameOf(TerminalPromptCheck::Answer answer) {
    switch (answer) {
    case TerminalPromptCheck::Answer::Clear: return "clear";
    case TerminalPromptCheck::Answer::Prompt: return "prompt";
    case TerminalPromptCheck::Answer::Unknown: return "unknown";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    int presses = 5000;
    int gapUs = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--presses") == 0)
            presses = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--gap-us") == 0)
            gapUs = std::atoi(argv[i + 1]);
    }
    X11TerminalPromptCheck check;
    const Clock::time_point first = Clock::now();
    const TerminalPromptCheck::Answer firstAnswer = check.check();
    const double firstUs = micros(Clock::now() - first);

    std::vector<double> costs;
    costs.reserve(std::size_t(presses));
    int prompts = 0, unknown = 0;
    for (int i = 0; i < presses; ++i) {
        // Keys come apart: a cache warm from the last call would flatter it.
        std::this_thread::sleep_for(std::chrono::microseconds(gapUs));
        const Clock::time_point start = Clock::now();
        const TerminalPromptCheck::Answer answer = check.check();
        costs.push_back(micros(Clock::now() - start));
        prompts += answer == TerminalPromptCheck::Answer::Prompt;
        unknown += answer == TerminalPromptCheck::Answer::Unknown;
    }
    std::printf("first check (looking into the focused window): %.1f us, %s\n", firstUs,
                nameOf(firstAnswer));
    std::printf("per key press: p50 %.1f us, p99 %.1f us, max %.1f us over %d checks "
                "(%d prompt, %d unknown)\n",
                percentile(costs, 0.5), percentile(costs, 0.99), percentile(costs, 1.0), presses,
                prompts, unknown);
    return 0;
}
