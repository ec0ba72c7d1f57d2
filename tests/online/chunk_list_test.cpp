/*
 * Tests the ordered list of byte chunks that forms a packet's body, then the packet around it.
 * Chunks are appended as text or raw bytes, reached by index or by walking from either end, and
 * read through the field helpers as text, numbers or bytes. The last tests check that a cloned
 * packet shares nothing with its source and that a packet survives the trip to its wire form and
 * back.
 */
#include "online/chunk_list.h"

#include <gtest/gtest.h>

#include <string>

#include "online/field_readers.h"
#include "online/packet.h"

namespace {

using namespace online;

// Walks by Next instead of by index, so comparing its result checks the links between chunks as
// well as their content.
std::vector<std::string> Texts(const ChunkList& list) {
  std::vector<std::string> texts;
  for (const Chunk* chunk = list.First(); chunk != nullptr; chunk = ChunkList::Next(chunk)) {
    texts.push_back(wire::FieldText(chunk->Bytes()));
  }
  return texts;
}

ChunkList ListOf(std::initializer_list<const char*> texts) {
  ChunkList list;
  for (const char* text : texts) list.AppendText(text);
  return list;
}

TEST(ChunkListTest, AppendingAndWalkingKeepTheOrderBothWays) {
  ChunkList list = ListOf({"a", "bb", "ccc"});
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "bb", "ccc"}));
  // Compares pointers: both routes must lead to the very same chunk, not to an equal one.
  EXPECT_EQ(ChunkList::Prev(list.Last()), list.ChunkAt(1));
  EXPECT_EQ(ChunkList::Prev(list.First()), nullptr);
  EXPECT_EQ(ChunkList::Next(list.Last()), nullptr);
  EXPECT_EQ(ChunkList::Next(nullptr), nullptr);
  EXPECT_EQ(ChunkList::Prev(nullptr), nullptr);

  ChunkList one = ListOf({"first"});
  one.AppendList(list);
  EXPECT_EQ(one.Count(), 4u);
  EXPECT_EQ(Texts(one), (std::vector<std::string>{"first", "a", "bb", "ccc"}));
  // Appending a list to itself doubles it, 4 to 8. A loop that ran until the end of the growing
  // list would never finish.
  one.AppendList(one);
  EXPECT_EQ(one.Count(), 8u);

  ChunkList empty;
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.Last(), nullptr);
}

TEST(ChunkListTest, ATextFieldCarriesItsNul) {
  ChunkList list;
  list.AppendText("");
  ASSERT_EQ(list.Count(), 1u);
  // Even an empty text takes one byte, its NUL; "1|2|3" takes 5 + 1, as the bars don't split it.
  EXPECT_EQ(list.First()->GetLength(), 1u);
  list.AppendText("1|2|3");
  EXPECT_EQ(list.Last()->GetLength(), 6u);
  EXPECT_EQ(list.Last()->Bytes().back(), 0);
}

TEST(ChunkListTest, ReadsPastTheEndGiveNothingAndTheEmptyValue) {
  const ChunkList list = ListOf({"12", "2.50"});
  // Both start with values that can't be the answer, to show that a failed GetAt overwrites them.
  // The pointer is never followed.
  const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(1);
  std::uint32_t length = 99;
  list.GetAt(2, &data, &length);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(list.ChunkAt(list.Count()), nullptr);
  EXPECT_EQ(FieldText(list, 2), "");
  EXPECT_EQ(FieldInt(list, 2), 0);
  EXPECT_EQ(FieldDouble(list, 7), 0.0);
  EXPECT_TRUE(FieldBytes(list, 2).empty());
  EXPECT_EQ(FieldInt(list, 0), 12);
  EXPECT_DOUBLE_EQ(FieldDouble(list, 1), 2.5);

  list.GetAt(1, &data, &length);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data)), "2.50");
}

TEST(ChunkListTest, AFieldWithoutItsNulIsReadToItsEndAndNoFurther) {
  ChunkList list;
  // The third digit lies right behind the two that are passed, so reading one too far would give
  // 427.
  const std::uint8_t digits[] = {'4', '2', '7'};
  list.Append(digits, 2);
  // A length of 0 still adds a chunk, which then has null data even though the pointer given was
  // valid.
  list.Append(digits, 0);
  EXPECT_EQ(FieldText(list, 0), "42");
  EXPECT_EQ(FieldInt(list, 0), 42);
  EXPECT_EQ(FieldText(list, 1), "");
  EXPECT_EQ(list.ChunkAt(1)->GetData(), nullptr);
}

TEST(ChunkListTest, SettingReplacesOneChunksBytes) {
  ChunkList list = ListOf({"a", "b"});
  const std::uint8_t bytes[] = {9, 8, 7, 6};
  list.SetAt(1, bytes, 4);
  // An index past the end is ignored: nothing is added, and the count stays 2.
  list.SetAt(5, bytes, 4);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(FieldBytes(list, 1).begin(), FieldBytes(list, 1).end()),
            (std::vector<std::uint8_t>{9, 8, 7, 6}));
  ChunkList::SetChunkData(list.First(), bytes, 1);
  EXPECT_EQ(list.First()->GetLength(), 1u);
}

TEST(ChunkListTest, CopiesAreIndependentAndSelfAssignmentKeepsTheList) {
  ChunkList list = ListOf({"x", "y"});
  ChunkList& same = list;
  // Assigning through the reference is still self-assignment; clearing the target before copying
  // would empty the list.
  list = same;
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"x", "y"}));

  Packet packet(222, 2);
  packet.SetBody(list);
  std::unique_ptr<NetData> clone = packet.Clone();
  auto* copy = dynamic_cast<Packet*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Changes go to the clone only; the checks below look at the original, whose type and body must
  // be as before.
  copy->GetBody().Clear();
  copy->SetType(5);
  EXPECT_EQ(packet.GetType(), 222);
  EXPECT_EQ(Texts(packet.GetBody()), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(copy->GetBody().Count(), 0u);
}

TEST(ChunkListTest, APacketStartsAsTypeZeroOnChannelTwoAndCrossesTheWire) {
  const Packet fresh;
  EXPECT_EQ(fresh.GetType(), 0);
  EXPECT_EQ(fresh.GetChannel(), 2);
  EXPECT_EQ(fresh.GetBody().Count(), 0u);

  Packet packet(10, 1);
  packet.GetBody().AppendText("3");
  // Raw bytes get no NUL added, and the leading 0 is data, not an end, so exactly two bytes must
  // appear on the wire.
  const std::uint8_t raw[] = {0, 255};
  packet.GetBody().Append(raw, 2);
  const wire::Packet onWire = packet.ToWire();
  EXPECT_EQ(onWire, (wire::Packet{10, 1, {wire::TextField("3"), wire::Field{0, 255}}}));
  const Packet back = Packet::FromWire(onWire);
  EXPECT_EQ(back.ToWire(), onWire);
}

}  // namespace
