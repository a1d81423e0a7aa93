/*
 * Cuts byte ranges out of a payload using 1-based inclusive addresses. CheckPayloadRange validates
 * a range against the payload size. CutRange turns the range into a 0-based seek and a byte count
 * for CopyBlocks. The licence helpers apply this to the bytes before the first entry.
 */
#include "setup/package/payload_cut.h"

#include "platform/convert.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_staging.h"

namespace setup {

void CheckPayloadRange(int64_t adr_zac, int64_t adr_kon, int64_t payload_size) {
  const std::string range =
      platform::IntToStr(adr_zac) + ".." + platform::IntToStr(adr_kon);
  if (adr_zac < 1) throw EPackageError("Payload range " + range + " starts below 1");
  // AdrKon = AdrZac - 1 is accepted as an empty range; for example, 5..4 copies 0 bytes.
  if (adr_kon < adr_zac - 1) throw EPackageError("Payload range " + range + " is inverted");
  // Example: for a 1000-byte payload, 1..1000 passes and 1..1001 is refused.
  if (adr_kon > payload_size)
    throw EPackageError("Payload range " + range + " passes the payload's end (" +
                        platform::IntToStr(payload_size) + " bytes)");
}

void CutRange(platform::TStream& payload, int64_t adr_zac, int64_t adr_kon,
              platform::TStream& out) {
  CheckPayloadRange(adr_zac, adr_kon, platform::StreamSize(payload));
  // Address 1 is stream offset 0.
  payload.Seek(adr_zac - 1, platform::SeekOrigin::Beginning);
  // The range is inclusive, so 10..19 copies 10 bytes.
  CopyBlocks(payload, out, adr_kon - adr_zac + 1);
}

void CutEntry(platform::TStream& payload, const ZaznamProg& entry, platform::TStream& out) {
  CutRange(payload, entry.AdrZac, entry.AdrKon, out);
}

void CopyInBlocks(platform::TStream& payload, platform::TStream& out, int64_t count,
                  const BlockDoneFn& after_block) {
  int64_t left = count;
  // Each pass copies at most 32720 bytes. For example, a count of 70000 moves 32720, 32720 and
  // 4560 bytes, calling after_block with blocks 1, 2 and 3.
  for (int64_t block = 1; left > 0; ++block) {
    const int64_t bytes = left < kCopyBlockSize ? left : kCopyBlockSize;
    CopyBlocks(payload, out, bytes);
    left -= bytes;
    if (after_block) after_block(block, bytes);
  }
}

std::string ReadLicenceText(platform::TStream& payload, int32_t first_entry_adr_zac) {
  platform::TMemoryStream out;
  // A first entry at address 1 gives the range 1..0, so the licence text is empty.
  CutRange(payload, 1, static_cast<int64_t>(first_entry_adr_zac) - 1, out);
  return out.Bytes();
}

std::string ReadLicenceText(const std::string& payload_path, int32_t first_entry_adr_zac) {
  platform::TFileStream payload(payload_path, platform::FileMode::OpenRead);
  return ReadLicenceText(payload, first_entry_adr_zac);
}

void ExtractLicenceToFile(const std::string& payload_path, int32_t first_entry_adr_zac,
                          const std::string& out_path) {
  platform::TFileStream payload(payload_path, platform::FileMode::OpenRead);
  // The range is checked before out is opened with Create, so a refused range never creates or
  // truncates the output file.
  CheckPayloadRange(1, static_cast<int64_t>(first_entry_adr_zac) - 1, platform::StreamSize(payload));
  platform::TFileStream out(out_path, platform::FileMode::Create);
  CutRange(payload, 1, static_cast<int64_t>(first_entry_adr_zac) - 1, out);
}

}  // namespace setup
