// The worker's own bzip2 block reader, on one-block streams libbz2 made: it
// must take every block an encoder writes, give back the bytes that went
// in, end exactly at the marker after the block, and never pass a damaged
// block as whole.
#include "setup/archive/bzip2_block_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive_test_data.h"
#include "setup/archive/bzip2_markers.h"

namespace setup {
namespace {

using archive_test::Bzip2;

// The 48 bits from bit `bit` of `bytes`, the highest bit first.
uint64_t BitsAt(const std::string& bytes, int64_t bit) {
  uint64_t v = 0;
  for (int i = 0; i < 48; ++i) {
    const int64_t b = bit + i;
    v = v << 1 | ((static_cast<uint8_t>(bytes[static_cast<size_t>(b / 8)]) >> (7 - b % 8)) & 1);
  }
  return v;
}

// What Emit gives, in pieces of at most `piece` bytes, each written into
// room of its own.
std::string Output(const Bzip2BlockReader& reader, size_t piece) {
  std::string out;
  std::vector<uint8_t> room;
  const bool whole = reader.Emit(
      piece,
      [&room, piece] {
        room.assign(piece, 0);
        return room.data();
      },
      [&](size_t size) {
        EXPECT_LE(size, piece);
        out.append(reinterpret_cast<const char*>(room.data()), size);
        return true;
      });
  EXPECT_TRUE(whole);
  return out;
}

struct Payload {
  const char* name;
  std::string bytes;
};

std::vector<Payload> Payloads() {
  std::mt19937 random(11);
  const auto random_bytes = [&random](size_t n, uint32_t kinds) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random() % kinds);
    return s;
  };
  std::string runs;  // runs of every length around the four of the run-length step
  for (int len = 1; len <= 300; ++len) runs += std::string(static_cast<size_t>(len), static_cast<char>('a' + len % 7));
  std::string text;
  while (text.size() < 200000) text += "Tiket " + std::to_string(text.size() % 977) + ": 3,14,15,92,65,35\r\n";
  return {
      {"one byte", "x"},
      {"two kinds of byte", random_bytes(5000, 2)},
      {"every byte value", random_bytes(90000, 256)},
      {"runs of 1 to 300", runs},
      {"four equal bytes at the end", "abcdzzzz"},
      {"one long run", std::string(70000, '\0')},
      {"text", text},
      {"nearly a whole level-1 block", random_bytes(99000, 40)},
  };
}

TEST(Bzip2BlockReader, ReadsWhatTheEncoderWrote) {
  Bzip2BlockReader reader;
  for (const Payload& p : Payloads()) {
    for (const int level : {1, 9}) {
      SCOPED_TRACE(std::string(p.name) + " level " + std::to_string(level));
      const std::string stream = Bzip2(p.bytes, level);
      std::vector<uint8_t> input(stream.begin(), stream.end());
      // The first block begins at the fifth byte; the next block's marker
      // or the stream's end marker follows it.
      ASSERT_EQ(reader.Read(input, 4, level, nullptr), BlockRefusal::None);
      const uint64_t next = BitsAt(stream, 32 + reader.BitsRead());
      ASSERT_TRUE(next == kBzip2EndMagic || next == kBzip2BlockMagic);
      ASSERT_EQ(reader.Check(), BlockRefusal::None);
      const std::string out = Output(reader, 1000);
      // The whole payload, or as much of it as the first block holds.
      ASSERT_EQ(out, next == kBzip2EndMagic ? p.bytes : p.bytes.substr(0, out.size()));
      ASSERT_GT(out.size(), 0u);
    }
  }
}

// Input that comes a few bytes at a time is read as if it had been there
// whole; input that ends too soon is no block.
TEST(Bzip2BlockReader, AsksForInputAsItGoes) {
  const std::string stream = Bzip2(Payloads()[6].bytes);
  std::vector<uint8_t> input(stream.begin(), stream.begin() + 4);
  size_t given = 4;
  Bzip2BlockReader reader;
  const Bzip2BlockReader::MoreInput trickle = [&](std::vector<uint8_t>& bytes) {
    if (given == stream.size()) return false;
    const size_t n = std::min<size_t>(7, stream.size() - given);
    bytes.insert(bytes.end(), stream.begin() + static_cast<std::ptrdiff_t>(given),
                 stream.begin() + static_cast<std::ptrdiff_t>(given + n));
    given += n;
    return true;
  };
  ASSERT_EQ(reader.Read(input, 4, 9, trickle), BlockRefusal::None);
  EXPECT_EQ(reader.Check(), BlockRefusal::None);
  std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  EXPECT_EQ(reader.Read(cut, 4, 9, nullptr), BlockRefusal::InputEnded);
}

// A bit flipped anywhere in the block: the reader refuses the block or its
// checksum does not match; it never takes damaged bytes for the block.
TEST(Bzip2BlockReader, NeverPassesADamagedBlock) {
  const std::string original = Payloads()[6].bytes.substr(0, 3000);
  const std::string stream = Bzip2(original, 1);
  Bzip2BlockReader reader;
  int refused = 0, mismatched = 0;
  for (size_t bit = 32; bit < (stream.size() - 10) * 8; ++bit) {
    std::vector<uint8_t> input(stream.begin(), stream.end());
    input[bit / 8] ^= static_cast<uint8_t>(0x80 >> (bit % 8));
    if (reader.Read(input, 4, 1, nullptr) != BlockRefusal::None) {
      ++refused;
      continue;
    }
    if (reader.Check() != BlockRefusal::None) {
      ++mismatched;
      continue;
    }
    const std::string out = Output(reader, 1 << 16);
    // Only a flip in the unused code space can leave the bytes whole.
    ASSERT_EQ(out, original) << "bit " << bit;
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(mismatched, 0);
}

}  // namespace
}  // namespace setup
