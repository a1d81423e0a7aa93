#pragma once
// The setup's exit statuses, the same in the wizard and in a silent install.
namespace setup {

inline constexpr int kExitInstalled = 0;  // the installation ended successfully
inline constexpr int kExitFailed = 1;     // the failure message's case
// Refused at start: no package or damaged trailer marks, a corrupted
// package, not enough space for a silent install, a bad option.
inline constexpr int kExitRefused = 2;
inline constexpr int kExitCancelled = 3;  // the user chose a way out
inline constexpr int kExitNoDisplay = 4;  // the wizard found no display; nothing done
// Ended by signal N (after the clean-up): 128 + N.
inline constexpr int kExitSignalBase = 128;

constexpr int ExitStatusForSignal(int signal_number) { return kExitSignalBase + signal_number; }

}  // namespace setup
