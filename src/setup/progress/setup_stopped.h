#pragma once
// The one way a long step of the setup learns that it must stop: raised from
// a progress report when the setup has been told to end meanwhile (a stop
// signal, the close box). The step stops where it stands; whoever started it
// cleans up quietly, without the failure message.
namespace setup {

struct SetupStopped {};

}  // namespace setup
