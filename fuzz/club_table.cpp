// Random sequences of messages from four members (joining, leaving, sitting, buying in,
// acting in and out of turn, chatting, sending garbage) and of passing time, fed into one
// club table with two computer players. Nothing may crash, every packet the table sends
// must be framable, and after every step the chips in the store must still add up; when
// the table closes, no chip may be left at it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "server/club_log.h"
#include "server/club_table.h"
#include "wire/fields.h"

namespace {

using club::Cents;
using club::Packet;
using club::PacketBuilder;

class FramingOutput : public club::TableOutput {
 public:
  // The list of receivers plays no part here; a packet that cannot be encoded ends the run at
  // once, inside the step that sent it.
  void Send(const std::vector<club::MemberId>&, const Packet& packet) override {
    if (!wire::EncodeMessage(packet)) std::abort();
  }
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return next_ >= size_; }
  // Past the end it gives 0 and stays put, so a step begun on the last bytes still completes.
  std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
  int Small(int range) { return Byte() % range; }
  std::string Amount() {
    static const char* const kAmounts[] = {"0",     "0.01", "0.10",   "0.25", "1",    "2.50",
                                           "5.00",  "10",   "200",    "1000", "2000.01", "-1",
                                           "abc",   "1e9",  "",       "4999.99"};
    // Values below 192 pick from the list, each of its 16 entries having 12 of them; 192 to 255
    // build an amount instead. There 37 for the whole part and 205 for the rest give "37.5", since
    // 205 % 100 is 5 and no zero is put before it.
    const std::uint8_t pick = Byte();
    if (pick < 16 * 12) return kAmounts[pick % 16];
    return std::to_string(Byte()) + "." + std::to_string(Byte() % 100);
  }
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (count-- > 0) bytes.push_back(Byte());
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

Packet Game(std::initializer_list<std::string> fields) {
  PacketBuilder packet(club::kGame);
  for (const std::string& field : fields) packet.Text(field);
  return packet;
}

// Kinds 4 and 5 are used up by the caller before it gets here, so the default case serves kind 7
// alone.
Packet NextPacket(Input& input, int kind) {
  switch (kind) {
    case 0:
      return Game({"2", std::to_string(input.Small(4))});
    case 1:
      return Game({"5", std::to_string(input.Small(4)), input.Amount()});
    case 2:
      return Game({input.Small(2) ? "10" : "11", input.Amount()});
    case 3: {
      // Each inner case returns, so nothing falls through into case 6.
      switch (input.Small(4)) {
        case 0: return Game({"14", std::to_string(input.Small(10) - 1)});
        case 1: return Game({"12", std::to_string(input.Small(3)), std::to_string(input.Small(2))});
        case 2: return Game({"13"});
        default: return Game({"20", std::to_string(input.Small(3))});
      }
    }
    case 6: {
      if (input.Small(2)) {
        return PacketBuilder(club::kSocial)
            .Int(input.Small(10))
            .Int(input.Small(5))
            .Int(input.Small(14) - 1)
            .Text("nick")
            .Text(std::string(input.Small(100), 'x'));
      }
      return PacketBuilder(club::kBinary, club::kBinaryChannel)
          .Int(input.Small(10))
          .Binary(input.Bytes(input.Small(64)));
    }
    default: {
      // The list must keep its 16 entries to match Small(16). The packet gets up to five fields of
      // up to seven bytes, so missing and empty fields both occur.
      static const int kTypes[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 20, 222, 0, -1, 7, 100000};
      Packet packet;
      packet.type = kTypes[input.Small(16)];
      for (int n = input.Small(6); n > 0; --n) packet.fields.push_back(input.Bytes(input.Small(8)));
      return packet;
    }
  }
}

}  // namespace

// The first byte sets the game type and the rest drive the steps. In a step's leading byte the
// lowest two bits choose the member and the next three the kind: 22 gives 22 % 4 = 2, the third
// member, and (22 >> 2) % 8 = 5, leave or join again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  club::SetLogQuiet(true);
  std::string error;
  auto store = club::ClubStore::Open(":memory:", &error);
  if (!store) std::abort();
  std::vector<club::MemberInfo> members;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "P" + std::to_string(i);
    store->AddPlayer(name, "", 100'000);
    members.push_back({static_cast<club::MemberId>(i), store->FindPlayer(name)->id, name});
  }
  FramingOutput output;
  club::TableConfig config;
  config.id = 1;
  // Gives 1 to 3, and 1 for an empty input.
  config.gameType = 1 + (size > 0 ? data[0] % 3 : 0);
  config.housePlayers = 2;
  club::TimePoint now{};
  // Declared after the store and the output it is given, so it is destroyed before them.
  club::ClubTable table(config, *store, output, now);
  for (const auto& member : members) table.Join(member, now);

  Input input(data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  for (int step = 0; step < 4000 && !input.Empty(); ++step) {
    const std::uint8_t op = input.Byte();
    const club::MemberInfo& member = members[op % 4];
    const int kind = (op >> 2) % 8;
    if (kind == 4) {
      // The clock moves only here: by 0 to 12.75 seconds in steps of 50 ms, with 31 seconds more
      // when the Small(8) draw is 0.
      now += std::chrono::milliseconds(50 * input.Byte()) +
             (input.Small(8) == 0 ? std::chrono::seconds(31) : std::chrono::seconds(0));
      table.OnTimer(now);
    } else if (kind == 5) {
      // Asking the table, instead of keeping a flag here, leaves the choice right whatever earlier
      // steps did to the membership.
      if (table.HasMember(member.id)) {
        table.Leave(member.id, now);
      } else {
        table.Join(member, now);
      }
    } else {
      // Membership is not checked first, so messages from someone who has left reach the table
      // too.
      table.OnMessage(member.id, NextPacket(input, kind), now);
    }
    // The expected total is 0 although each member was given 100'000 at the start: it is a
    // balance, not the sum of what the players hold.
    if (store->TotalChips() != 0) std::abort();
  }
  table.Close();
  if (store->TotalChips() != 0 || store->ChipsAtTables() != 0) std::abort();
  return 0;
}
