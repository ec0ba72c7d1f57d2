/*
 * Checks the decoder that turns a byte stream into a preamble and then messages, along with the
 * encoder that feeds it. Most tests build a stream from Preamble, Encoded and Frame, put the parts
 * together with Join and run it through Decode, which collects the messages and the final error.
 * Encoded goes through the real encoder, while Frame writes the header by hand and so can produce
 * frames with a wrong kind or payload. The side given to the decoder is the one that reads, and it
 * decides which kinds are allowed.
 */
#include "wire/stream_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "wire/preamble.h"

namespace {

using namespace wire;

Bytes Preamble() {
  const auto preamble = MakePreamble();
  return Bytes(preamble.begin(), preamble.end());
}

// A message that cannot be encoded is recorded as a failure, and the empty result lets the test
// run on.
Bytes Encoded(const Message& message) {
  std::optional<Bytes> frame = EncodeMessage(message);
  EXPECT_TRUE(frame.has_value());
  return frame.value_or(Bytes{});
}

// The size field counts the kind byte and the payload but not itself, so a payload of 3 bytes
// gives a size of 4.
Bytes Frame(std::uint8_t kind, const Bytes& payload) {
  Bytes frame;
  AppendU32(frame, static_cast<std::uint32_t>(payload.size() + 1));
  frame.push_back(kind);
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Everything a decoder makes of the stream fed in the given pieces, and how it ended.
struct Decoded {
  std::vector<Message> messages;
  int preambles = 0;
  WireError error = WireError::kNone;
};

// After each piece Next is called until it asks for more, since one piece may complete several
// frames. An error ends the run at once, and the messages decoded before it are kept. The pieces
// are views, so their bytes must outlive the call.
Decoded Decode(Side reader, const std::vector<std::span<const std::uint8_t>>& pieces) {
  StreamDecoder decoder(reader);
  Decoded result;
  for (const auto& piece : pieces) {
    decoder.Feed(piece);
    Message message;
    for (;;) {
      const StreamDecoder::Step step = decoder.Next(&message);
      if (step == StreamDecoder::Step::kNeedMore) break;
      if (step == StreamDecoder::Step::kError) {
        result.error = decoder.error();
        return result;
      }
      if (step == StreamDecoder::Step::kPreamble) ++result.preambles;
      if (step == StreamDecoder::Step::kMessage) result.messages.push_back(message);
    }
  }
  return result;
}

Decoded DecodeAll(Side reader, const Bytes& bytes) { return Decode(reader, {bytes}); }

const Login kLogin{"ann", "secret", "dev-1", "11", "1", "PPC"};
// Holds an empty field and one with a zero byte inside, so decoding has to go by the stored
// lengths and not by terminators.
const Packet kPacket{222, 2, {TextField("5"), TextField("3"), TextField("0.50"), {}, Field{0, 1, 2}}};

TEST(StreamDecoderTest, EveryKindRoundTrips) {
  const struct {
    Message message;
    Side reader;
  } cases[] = {
      {kLogin, Side::kServer},
      {Status{4}, Side::kClient},
      {Status{-1}, Side::kClient},
      {kPacket, Side::kClient},
      {kPacket, Side::kServer},
      {Packet{1, 2, {}}, Side::kClient},
      {Ping{0xDEADBEEF}, Side::kClient},
      {Pong{7}, Side::kServer},
      {Bye{}, Side::kServer},
  };
  for (const auto& c : cases) {
    const Decoded decoded = DecodeAll(c.reader, Join({Preamble(), Encoded(c.message)}));
    EXPECT_EQ(decoded.error, WireError::kNone);
    EXPECT_EQ(decoded.preambles, 1);
    ASSERT_EQ(decoded.messages.size(), 1u);
    EXPECT_EQ(decoded.messages[0], c.message);
  }
}

TEST(StreamDecoderTest, FramesHaveTheLayoutOthersSpeak) {
  // The four letters are followed by the major version, the minor version and two more bytes.
  // These expected bytes are written out because a round trip alone would not notice a change made
  // to encoder and decoder together.
  EXPECT_EQ(Preamble(), (Bytes{'R', 'V', 'N', 'P', 1, 0, 0, 0}));
  // Numbers are little-endian: size 5 covers the kind byte and a four-byte code.
  EXPECT_EQ(Encoded(Status{2}), (Bytes{5, 0, 0, 0, 0x02, 2, 0, 0, 0}));
  EXPECT_EQ(Encoded(Bye{}), (Bytes{1, 0, 0, 0, 0x06}));
  // The size 19 is 1 for the kind, 4 + 4 for the two numbers, 4 for the count, 4 for the length
  // and 2 for "a" with its NUL.
  EXPECT_EQ(Encoded(Packet{6, 1, {TextField("a")}}),
            (Bytes{19, 0, 0, 0, 0x03, 6, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 0}));
}

TEST(StreamDecoderTest, MalformedStreamsAreRefused) {
  Bytes loginFive;
  AppendChunkList(loginFive, {TextField("a"), TextField("b"), TextField("c"), TextField("d"), TextField("e")});
  // The number of fields is right here, so the second one, which lacks its NUL, is the only reason
  // to refuse it.
  Bytes loginWithoutNul;
  AppendChunkList(loginWithoutNul, {TextField("a"), Field{'p', 'w'}, TextField("c"), TextField("11"),
                                    TextField("1"), TextField("PPC")});
  // The list announces two chunks but ends after the first, which is one byte long.
  Bytes packetBadList;
  AppendI32(packetBadList, 2);
  AppendI32(packetBadList, 2);
  AppendU32(packetBadList, 2);
  AppendU32(packetBadList, 1);
  packetBadList.push_back(0);
  Bytes tooManyChunks;
  AppendI32(tooManyChunks, 2);
  AppendI32(tooManyChunks, 2);
  AppendU32(tooManyChunks, 65536);
  // Only the size and the kind are present. The decoder has to refuse the size itself, because
  // waiting for the rest would end in kNeedMore and leave the error at kNone.
  Bytes oversize;
  AppendU32(oversize, kMaxFrameSize + 1);
  oversize.push_back(0x03);

  const struct {
    const char* name;
    Bytes stream;
    Side reader;
    WireError error;
  } cases[] = {
      {"bad magic", {'R', 'V', 'N', 'X', 1, 0, 0, 0}, Side::kClient, WireError::kBadMagic},
      {"other major", {'R', 'V', 'N', 'P', 2, 0, 0, 0}, Side::kClient, WireError::kWrongMajor},
      {"size 0", Join({Preamble(), {0, 0, 0, 0}}), Side::kClient, WireError::kBadFrameSize},
      {"size above the limit", Join({Preamble(), oversize}), Side::kClient, WireError::kBadFrameSize},
      {"unknown kind", Join({Preamble(), Frame(0x07, {})}), Side::kClient, WireError::kUnknownKind},
      {"kind 0", Join({Preamble(), Frame(0x00, {})}), Side::kServer, WireError::kUnknownKind},
      {"login of five fields", Join({Preamble(), Frame(0x01, loginFive)}), Side::kServer, WireError::kBadPayload},
      {"login text without NUL", Join({Preamble(), Frame(0x01, loginWithoutNul)}), Side::kServer, WireError::kBadPayload},
      {"login to a client", Join({Preamble(), Encoded(kLogin)}), Side::kClient, WireError::kWrongDirection},
      {"status to a server", Join({Preamble(), Encoded(Status{0})}), Side::kServer, WireError::kWrongDirection},
      {"status of 3 bytes", Join({Preamble(), Frame(0x02, {0, 0, 0})}), Side::kClient, WireError::kBadPayload},
      {"packet shorter than its numbers", Join({Preamble(), Frame(0x03, {1, 0, 0, 0, 2, 0, 0})}), Side::kClient, WireError::kBadPayload},
      {"packet list overrunning", Join({Preamble(), Frame(0x03, packetBadList)}), Side::kClient, WireError::kBadPayload},
      {"packet of 65536 chunks", Join({Preamble(), Frame(0x03, tooManyChunks)}), Side::kClient, WireError::kBadPayload},
      {"ping of 5 bytes", Join({Preamble(), Frame(0x04, {1, 2, 3, 4, 5})}), Side::kServer, WireError::kBadPayload},
      {"pong of 0 bytes", Join({Preamble(), Frame(0x05, {})}), Side::kServer, WireError::kBadPayload},
      {"bye with a payload", Join({Preamble(), Frame(0x06, {0})}), Side::kClient, WireError::kBadPayload},
  };
  for (const auto& c : cases) {
    const Decoded decoded = DecodeAll(c.reader, c.stream);
    EXPECT_EQ(decoded.error, c.error) << c.name << ": " << WireErrorName(decoded.error);
    // The preamble may have been read by then, but no message may come out of a malformed stream.
    EXPECT_TRUE(decoded.messages.empty()) << c.name;
  }
}

TEST(StreamDecoderTest, AnErrorStopsTheStreamForGood) {
  StreamDecoder decoder(Side::kClient);
  // The frame after the bad one is valid and already fed, yet it must never come out: once the
  // unknown kind 0x09 is met, Next keeps returning kError. Bytes fed later are not kept either,
  // hence the 0 from Buffered.
  decoder.Feed(Join({Preamble(), Frame(0x09, {}), Encoded(Bye{})}));
  Message message;
  EXPECT_EQ(decoder.Next(&message), StreamDecoder::Step::kPreamble);
  EXPECT_EQ(decoder.Next(&message), StreamDecoder::Step::kError);
  decoder.Feed(Encoded(Bye{}));
  EXPECT_EQ(decoder.Next(&message), StreamDecoder::Step::kError);
  EXPECT_EQ(decoder.Buffered(), 0u);
}

TEST(StreamDecoderTest, ALaterMinorVersionConnects) {
  // Major version 1 matches, so minor version 9 and other values in the last two bytes must not
  // stop the connection.
  const Decoded decoded = DecodeAll(Side::kClient, Join({{'R', 'V', 'N', 'P', 1, 9, 0xAA, 0xBB}, Encoded(Bye{})}));
  EXPECT_EQ(decoded.error, WireError::kNone);
  EXPECT_EQ(decoded.messages.size(), 1u);
}

TEST(StreamDecoderTest, AStreamSplitAtAnyByteDecodesTheSame) {
  const Bytes stream = Join({Preamble(), Encoded(kPacket), Encoded(Ping{5}), Encoded(Status{4})});
  const Decoded whole = DecodeAll(Side::kClient, stream);
  ASSERT_EQ(whole.messages.size(), 3u);

  const std::span<const std::uint8_t> all(stream);
  // Both ends are included, so the first or the second piece is empty once. The cuts also fall
  // inside the preamble, the size fields and the payloads.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    const Decoded split = Decode(Side::kClient, {all.first(cut), all.subspan(cut)});
    EXPECT_EQ(split.messages, whole.messages) << "cut at " << cut;
    EXPECT_EQ(split.preambles, 1);
  }
  // One byte per piece is the extreme case, where each frame has to be gathered over many feeds.
  std::vector<std::span<const std::uint8_t>> bytes;
  for (std::size_t i = 0; i < stream.size(); ++i) bytes.push_back(all.subspan(i, 1));
  EXPECT_EQ(Decode(Side::kClient, bytes).messages, whole.messages);
}

TEST(StreamDecoderTest, TwoFramesInOneReadGiveTwoMessages) {
  const Decoded decoded =
      DecodeAll(Side::kServer, Join({Preamble(), Encoded(kPacket), Encoded(Bye{})}));
  ASSERT_EQ(decoded.messages.size(), 2u);
  EXPECT_EQ(decoded.messages[0], Message(kPacket));
  EXPECT_EQ(decoded.messages[1], Message(Bye{}));
}

TEST(StreamDecoderTest, MessagesTooLargeForAFrameAreNotEncoded) {
  // The field alone is as large as a whole frame may be, so nothing is left for the kind and the
  // numbers.
  Packet big{10, 1, {Field(kMaxFrameSize, 0)}};
  EXPECT_FALSE(EncodeMessage(big).has_value());
  // Leaves room for 1 byte of kind, 8 for the two numbers and 8 for the count and the one length.
  // The size field then holds exactly kMaxFrameSize, and the encoded frame is 4 bytes longer
  // because that field does not count itself.
  big.fields[0].resize(kMaxFrameSize - 1 - 8 - 8);
  const std::optional<Bytes> frame = EncodeMessage(big);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->size(), kMaxFrameSize + 4);
  EXPECT_EQ(DecodeAll(Side::kClient, Join({Preamble(), *frame})).messages.size(), 1u);
}

}  // namespace
