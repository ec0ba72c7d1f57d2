#pragma once
// Every player picture the program can show, each in three sizes: large 68x50, medium 40x31
// and small 27x21. Pictures 0 to 11 are the built-in ones of the avatar skin bank, which keeps
// owning them; from 12 up come the user's own pictures, kept between runs in one file of
// 10200-byte records (the large picture's rows, top first, B G R) and owned by the store.
// GUI thread only.
#include <cstdint>
#include <string_view>
#include <vector>

class Bitmap;
class SkinBank;

namespace game {

inline constexpr int BUILTIN_AVATAR_COUNT = 12;
inline constexpr int kAvatarSkinBank = 105;
inline constexpr std::u16string_view kAvatarStoragePath = u"\\My Documents\\PokerAvatar.storage";

inline constexpr int kLargeAvatarWidth = 68;
inline constexpr int kLargeAvatarHeight = 50;
inline constexpr int kMediumAvatarWidth = 40;
inline constexpr int kMediumAvatarHeight = 31;
inline constexpr int kSmallAvatarWidth = 27;
inline constexpr int kSmallAvatarHeight = 21;

class AvatarStore {
 public:
  // Takes the built-in pictures from avatarBank, then loads the user's pictures.
  explicit AvatarStore(SkinBank& avatarBank);
  AvatarStore(const AvatarStore&) = delete;
  AvatarStore& operator=(const AvatarStore&) = delete;
  // Saves the user's pictures and deletes them; the built-in ones are not touched, as their
  // bank may already be gone.
  virtual ~AvatarStore();

  // The store takes the bitmap (24-bit, on the heap); a caller adds the three sizes of one
  // picture. Each returns the new length of its list.
  int AddMedium(Bitmap* bitmap);
  int AddLarge(Bitmap* bitmap);
  int AddSmall(Bitmap* bitmap);

  // An index outside 0 .. count - 1 gives picture 0. The store keeps ownership.
  Bitmap* GetMedium(int index) const;
  Bitmap* GetLarge(int index) const;
  Bitmap* GetSmall(int index) const;

  // 1 when the user picture at index was removed and deleted (later ones move down); 0, with
  // nothing changed, for a built-in index or one beyond the store. The file is not written.
  int Remove(int index);
  int GetCount() const { return static_cast<int>(medium_.size()); }

  // true saves, false loads; returns what that does.
  int LoadOrSave(bool save);
  // Writes every user picture; 1 when the file holds them all, 0 (the old file untouched)
  // when any step fails, and when the file could not be read at the load: then it holds
  // pictures this run never saw, and is never written over.
  int SaveAvatarStorage();
  // Appends the records of the file (made empty when missing), a short last one made whole
  // with black; 0 when it cannot be opened or read. The user is told of a failure.
  int LoadAvatarStorage();
  static int RecordSize() { return kLargeAvatarWidth * kLargeAvatarHeight * 3; }

 private:
  // Adds the picture whose large pixels are record (RecordSize bytes, malloc'ed, taken over).
  void AddFromRecord(std::uint8_t* record);

  std::vector<Bitmap*> medium_;
  std::vector<Bitmap*> large_;
  std::vector<Bitmap*> small_;
  bool storageRead_ = false;
};

}  // namespace game
