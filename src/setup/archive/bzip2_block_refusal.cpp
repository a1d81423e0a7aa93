/*
 * Turns each BlockRefusal into a few words for reports and benchmarks; None reads as "taken",
 * since the reader then kept the block.
 */
#include "setup/archive/bzip2_block_refusal.h"

namespace setup {

const char* BlockRefusalText(BlockRefusal refusal) {
  // Every enumerator has a case and there is no default, so a compiler's unhandled-enum warning
  // can flag a refusal added without its text.
  switch (refusal) {
    case BlockRefusal::None: return "taken";
    case BlockRefusal::BadLevel: return "bad block-size digit";
    case BlockRefusal::InputEnded: return "input ended inside the block";
    case BlockRefusal::NoBlockMarker: return "no block marker";
    case BlockRefusal::Randomised: return "randomised block";
    case BlockRefusal::OriginOutOfRange: return "origin out of range";
    case BlockRefusal::NoBytesUsed: return "no bytes used";
    case BlockRefusal::BadGroupCount: return "bad count of code groups";
    case BlockRefusal::BadSelectorCount: return "no selectors";
    // The number in the text matches the limit stated for TooManySelectors in the enum.
    case BlockRefusal::TooManySelectors: return "more than 18002 selectors";
    case BlockRefusal::BadSelector: return "bad selector";
    case BlockRefusal::BadCodeLength: return "bad code length";
    case BlockRefusal::OversubscribedCode: return "oversubscribed code";
    case BlockRefusal::BadCode: return "bits that are no code";
    case BlockRefusal::SelectorsRunOut: return "selectors run out";
    case BlockRefusal::RunTooLong: return "run beyond the block size";
    case BlockRefusal::BlockTooLong: return "more bytes than the block size";
    case BlockRefusal::NotAtMarker: return "does not end at a marker";
    case BlockRefusal::EndsInsideRun: return "ends after four equal bytes";
    case BlockRefusal::ChecksumMismatch: return "checksum mismatch";
    case BlockRefusal::OutOfMemory: return "out of memory";
  }
  // Reached only for a value outside the enumerators, such as a byte cast to BlockRefusal; it also
  // keeps the function from ending without a return.
  return "unknown";
}

}  // namespace setup
