#pragma once
// Sprite packs, their static description and the RXX archive reader.
// Implemented one job per file: VT_ResSprites.cpp (the pack and RXX reading),
// VT_ResSpritesExchange.cpp (PNG exchange, declared in
// VT_ResSpritesExchange.h), VT_ResSpritesShadows.cpp (soft shadows),
// VT_ResSpritesAtlas.cpp (atlases, VT_ResSpritesAtlas.h) and
// VT_ResSpritesLoader.cpp (the resource set and its loader thread).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "VT_BinPacking.h"
#include "VT_CommonTypes.h"
#include "VT_Defaults.h"
#include "VT_Inflate.h"
#include "VT_Pics.h"
#include "VT_Points.h"
#include "VT_ResSpritesAtlas.h"
#include "VT_ResSpritesExchange.h"
#include "VT_TextureSink.h"

namespace vt {

// When a pack is needed.
enum TRXUsage : uint8_t { ruMenu, ruGame, ruCustom };

struct TRXInfo {
  const char* FileName;  // base name of the pack's archives
  bool TeamColors;       // its sprites carry team-colour masks
  TRXUsage Usage;
  uint16_t LoadingTextID;  // text shown while it loads; 0 = none
};

// clang-format off
inline constexpr std::array<TRXInfo, RXTypeCount> RXInfoTable = {{
    //  FileName    TeamColors  Usage     LoadingTextID
    {"Trees",    false, ruGame,   635},  // rxTrees
    {"Houses",   true,  ruGame,   634},  // rxHouses
    {"Units",    true,  ruGame,   633},  // rxUnits
    {"GUI",      true,  ruMenu,   0},    // rxGui
    {"GUIMain",  false, ruMenu,   0},    // rxGuiMain
    {"Custom",   false, ruCustom, 0},    // rxCustom
    {"Tileset",  false, ruMenu,   637},  // rxTiles
}};
// clang-format on

// The kinds' names in modders' tools (--kind), in TRXType order.
inline constexpr std::array<const char*, RXTypeCount> RXKindNames = {"trees",   "houses", "units", "gui",
                                                                     "guimain", "custom", "tiles"};
// "trees houses ... tiles", for messages and help.
std::string RXKindList();
// The kind whose archive base name aArchive has, without regard to case and
// ignoring a trailing "_a" (GUI.rxx, gui_a.rxx: rxGui).
std::optional<TRXType> RXTypeOfArchive(const std::filesystem::path& aArchive);

enum TSoftenShadowType : uint8_t { sstNone, sstOnlyShadow, sstBoth };

// The sprite arrays of one pack. Sprites are numbered from 1: every array
// holds Count + 1 entries and entry 0 is not used. After loading, a sprite
// with flag 1 has exactly Size.X * Size.Y pixels (and mask entries).
struct TRXData {
  int32_t Count = 0;
  std::vector<uint8_t> Flag;                // 1 = present, 0 = empty slot
  std::vector<TVTPointW> Size;              // width, height
  std::vector<TVTPoint> Pivot;              // where the top-left pixel is drawn, relative to the anchor
  std::vector<std::vector<uint8_t>> Data;   // palette indices; sized only by the edit pack
  std::vector<std::vector<uint32_t>> RGBA;  // red in bits 0-7 ... alpha in bits 24-31, rows from the top
  std::vector<std::vector<uint8_t>> Mask;   // team colour: 0 none .. 255 full
  std::vector<bool> HasMask;

  // Count := aCount; every array but Data gets aCount + 1 entries, keeping
  // those below and zeroing new ones.
  void SetCount(int32_t aCount);
  // Makes sprite aIndex an empty slot: flag, size and pivot 0, no pixels, no mask.
  void ClearSprite(size_t aIndex);
};

// One sprite read from exchange files, not yet in a pack.
struct TVTStagedImage;

class TVTSpritePack {
public:
  explicit TVTSpritePack(TRXType aRT);
  virtual ~TVTSpritePack() = default;
  TVTSpritePack(const TVTSpritePack&) = delete;
  TVTSpritePack& operator=(const TVTSpritePack&) = delete;

  // Pixels kept free around each sprite in an atlas: 1 for tiles, else 0.
  uint8_t Padding() const { return fPad; }
  TRXType RT() const { return fRT; }
  const TRXData& RXData() const { return fRXData; }
  // The table that holds the pack's textures: gSpriteTex unless another is
  // given. The table must outlive the pack; its entry for the pack's kind
  // is sized to the pack at once.
  TSpriteTexTable& TexTable() const { return *fTexTable; }
  void SetTexTable(TSpriteTexTable& aTable);
  // What the pack's readers take at most (archives and imported pictures).
  const TVTReadLimits& Limits() const { return fLimits; }
  void SetLimits(const TVTReadLimits& aLimits) { fLimits = aLimits; }

  // Frees the pixels and masks of sprites 1..Count; flags, sizes, pivots and
  // mask flags stay.
  virtual void ClearTemp();

  // Stores the archive's sprite k at aStartingIndex + k - 1 (aStartingIndex
  // >= 1). A missing file is skipped. Damaged compressed data raises
  // EVTDecompressionError; a file that holds nothing, a negative count, one
  // that would take the pack beyond Limits().MaxSpriteCount, and sprites
  // beyond Limits().MaxPackPixels in all raise EVTStreamError; sprites read
  // before stay. Damage after the last sprite (a wrong check value) raises
  // nothing: see CheckFailure.
  // An archive that ends early raises nothing (see EndedEarly): what did not
  // arrive keeps what it held, except that a sprite beyond the sizes read
  // whole up front raises EVTStreamError when its data ends before its size.
  void LoadFromRXXFile(const std::filesystem::path& aFileName, int32_t aStartingIndex,
                       TVTInflater aInflater = DefaultInflater);
  // Whether the last LoadFromRXXFile met the end of the archive before the
  // data that its count and records promised.
  bool EndedEarly() const { return fEndedEarly; }
  // The highest sprite number up to which the last LoadFromRXXFile read
  // every flag and record whole: Count when nothing was missing.
  int32_t LastWholeSprite() const { return fLastWholeSprite; }
  // Why the last LoadFromRXXFile found the archive damaged after its last
  // sprite, every sprite having arrived: its check value is wrong, or the
  // stream breaks off or is damaged before it. Empty when the archive is whole.
  const std::string& CheckFailure() const { return fCheckFailure; }
  // The file's bytes after the archive's stream, which the game ignores.
  uint64_t TrailingBytes() const { return fTrailingBytes; }

  // Replaces every sprite with aData's, whose arrays hold aData.Count + 1
  // entries (as TRXData describes).
  void AssignSprites(TRXData aData);
  // Moves the sprite arrays out, leaving the pack without sprites until
  // AssignSprites gives them back: a few sprites are changed without copying
  // every sprite's pixels.
  TRXData TakeSprites();

  // Called as LoadFromRXXFile, OverloadFromFolder, ExportAll and MakeGFX go
  // through the sprites; ExportAll calls it from its worker threads, one at
  // a time. Empty (the default): no calls.
  void SetOnProgress(TProgressEvent aOnProgress) { fOnProgress = std::move(aOnProgress); }

  // zlib is the reference; ISA-L inflates the same format about twice as fast.
  static constexpr TVTInflater DefaultInflater = infIsal;

  // Sprite exchange with folders of PNG pictures. aFolder ends with a separator.
  // File names are "k_nnnn.png" (k = pack kind + 1), with the companions
  // "k_nnnnm.png" (mask intensities), "k_nnnna.png" (team-colour area),
  // "k_nnnn.txt" (pivot) and "k_nnnn" (deletion marker).
  // A non-PNG name, a sprite number below 1 and a picture above
  // Limits().MaxImportSide pixels a side raise EVTAssertionFailed naming the
  // file; unreadable files, and files beyond the other limits, raise
  // EVTFileError or EVTStreamError. On any error the sprite keeps what it held.
  // A folder scan takes only plain files: a link raises EVTFileError.
  void AddImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex);
  // Imports the folder, then its subfolder k; each scan takes the pictures in
  // name order, softens their shadows, then applies its deletion markers.
  void OverloadFromFolder(const std::string& aFolder);
  // Reads sprites aIDs again from aFolder as OverloadFromFolder reads them
  // (companions, pivot file, shadows softened), looking at the folder once. A
  // sprite whose picture has gone, or that a deletion marker names, becomes an
  // empty slot. Numbers that a full read cannot name are passed over. All or
  // nothing: when any sprite (or the folder) cannot be read, nothing changes
  // and each failure comes back with its error (number 0: the folder).
  std::vector<std::pair<int32_t, std::string>> ReloadImages(const std::filesystem::path& aFolder,
                                                            const std::vector<int32_t>& aIDs);
  // Writes every present sprite, on all cores.
  void ExportAll(const std::string& aFolder);
  // aTempList is scratch space that callers may reuse; null makes one inside.
  void ExportFullImageData(const std::string& aFolder, int32_t aIndex, std::vector<std::string>* aTempList = nullptr);
  void ExportImage(const std::string& aFile, int32_t aIndex);
  void ExportMask(const std::string& aFile, int32_t aIndex);
  // The average colours of sprites 1 .. min(aCount, Count).
  TRGBArray GetSpriteColors(uint8_t aCount) const;

  // Texture atlases of sprites aStartingIndex .. Count. The direct mode
  // (aFillGFXData) makes textures at once through the texture sink, on the
  // thread that owns it (without a sink every texture name is 0); the
  // deferred mode only builds the pixel arrays into gPendingAtlases and
  // calls no sink operation. aOnStopExecution, when
  // set, is asked after packing and after each kind of atlas; true skips the
  // rest. A pack without a sprite of non-zero size builds nothing and
  // leaves gPendingAtlases as it was. A sprite whose pixels were freed is an
  // assertion failure, and one numbered above 65535 raises EVTDataError.
  void MakeGFX(bool aAlphaShadows, int32_t aStartingIndex, bool aFillGFXData,
               const TBooleanFuncSimple& aOnStopExecution = {});
  // Raises what MakeGFX raises for a sprite that no atlas can take (numbered
  // above 65535, or too large), without making anything: a caller can learn
  // before it starts that the pack's atlases cannot be made.
  void CheckAtlasItems() const;
  // Texture atlases of just the sprites aIDs, made at once through the
  // texture sink (the direct mode), as small as they fit; their entries name
  // the new atlases and every other entry stays. The atlases the sprites were
  // in before are left to the caller, who knows whether others still use them.
  void MakeGFXOf(const std::vector<int32_t>& aIDs, bool aAlphaShadows);
  // Deletes the textures sprite aIndex names and sets its names to 0.
  void DeleteSpriteTexture(int32_t aIndex);
  // The base name of the pack's archives.
  const char* FileName() const { return RXInfoTable[fRT].FileName; }

  // Soft shadows: what a sprite needs, and the conversions. A sprite number
  // outside 1..Count is an assertion failure; empty slots are skipped.
  // For units, the sprites of action 123 count only when gUnitSpecs is set.
  TSoftenShadowType GetSoftenShadowType(int32_t aID) const;
  // Each entry a decimal sprite number, converted as GetSoftenShadowType says.
  // An entry that is not one raises EVTDataError; the sprites before it stay
  // converted.
  void SoftenShadows(const std::vector<std::string>& aIdList);
  // aEnd -1 stands for Count; aStart > aEnd does nothing.
  void SoftenShadows(int32_t aStart, int32_t aEnd, bool aOnlyShadows);
  void SoftenShadows(int32_t aID, bool aOnlyShadows);

protected:
  // Import reads a sprite's files into a staged image, which needs nothing of
  // the pack, then commits it.
  void CommitImage(TVTStagedImage& aImage);
  void ScanFolder(const std::filesystem::path& aFolder);

  // Count := aCount; every per-sprite array (and this kind's TexTable entry)
  // gets aCount + 1 entries, keeping those below and zeroing new ones.
  virtual void SetSpriteCount(int32_t aCount);
  // An assertion failure naming aID unless 1 <= aID <= Count.
  void CheckSpriteIndex(int32_t aID) const;

  TRXType fRT;
  TRXData fRXData;

private:
  friend class TVTResSprites;

  struct TAtlasCounters {
    int32_t Textures = 0;
    int64_t MaskBytes = 0;
    int64_t ColorBytes = 0;
    int32_t SpritesDone = 0;  // drawn into atlases, for the progress
    int32_t SpritesTotal = 0;
  };
  // The packer's item for sprite aID of aSize; raises EVTDataError for a
  // number the packer cannot name.
  TIndexItem AtlasItem(int32_t aID, TVTPointW aSize) const;
  // aOnly, when set, names the sprites to take instead of aStartingIndex .. Count.
  void PrepareAtlases(TTexFormat aBaseFormat, uint16_t aStartingIndex, const TBooleanFuncSimple& aOnStopExecution,
                      bool aFillGFXData, TAtlasCounters& aCounters, const std::vector<int32_t>* aOnly = nullptr);
  TTexFormat BaseFormat(bool aAlphaShadows) const;
  // An atlas's pixels: the sprites (or their masks) at their places, framed
  // when the pack is padded; 0 elsewhere.
  TVTCardinalArray DrawAtlas(const TBinItem& aAtlas, TAtlasKind aKind) const;
  void BuildAtlases(const TBinArray& aAtlases, TAtlasKind aKind, TTexFormat aFormat, uint16_t aStartingIndex,
                    bool aFillGFXData, TAtlasCounters& aCounters);
  // The atlas's pixels as they are, written only under ExportGenTextures.
  void SaveAtlasToPNG(uint16_t aWidth, uint16_t aHeight, const TVTCardinalArray& aPixels,
                      const std::string& aName) const;

  // Reads the archive's stream to its end, setting fCheckFailure and fTrailingBytes.
  void CheckEnd(TVTInflateStream& aStream);
  // Reports aDone of aTotal to fOnProgress, if set.
  void ReportProgress(int32_t aDone, int32_t aTotal) const;

  uint8_t fPad = 0;
  TSpriteTexTable* fTexTable = &gSpriteTex;
  TVTReadLimits fLimits;
  bool fEndedEarly = false;
  int32_t fLastWholeSprite = 0;
  std::string fCheckFailure;
  uint64_t fTrailingBytes = 0;
  TProgressEvent fOnProgress;
};

// Stores each sprite's texture name and coordinates in the atlas, in aPack's
// TexTable: Tex and its
// pixel size for atlBase, Alt for atlMask; then lets the texture sink's
// driver take the texture in (FakeRender).
void StoreAtlasCoords(uint32_t aTexture, const TBinItem& aAtlas, TAtlasKind aKind, TRXType aPackKind,
                      TVTSpritePack& aPack);

class TTGameResourceLoader;

// One sprite pack per kind, brought from disk to textures in two phases: the
// menu packs at once, the game packs on a loader thread whose atlases the
// main thread turns into textures, pack by pack.
class TVTResSprites {
public:
  // Both callbacks must be set.
  TVTResSprites(TEvent aStepProgress, TUnicodeStringEvent aStepCaption);
  // Stops a running loader first.
  ~TVTResSprites();
  TVTResSprites(const TVTResSprites&) = delete;
  TVTResSprites& operator=(const TVTResSprites&) = delete;

  bool AlphaShadows() const { return fAlphaShadows; }
  // Gives every pack of the set aTable for its textures (gSpriteTex unless
  // another is given). It must outlive the set, and it is not changed while
  // the loader runs (an assertion failure).
  void SetTexTable(TSpriteTexTable& aTable);
  TVTSpritePack& Sprites(TRXType aRT) { return *fSprites[aRT]; }
  static const char* FileName(TRXType aRX) { return RXInfoTable[aRX].FileName; }

  // The menu packs (GUI, GUIMain, tiles): read and made into textures now.
  void LoadMenuResources();
  // Starts the game phase (aForceReload; a running one starts over), or waits
  // for a running one to complete (not aForceReload). An error on the loader
  // thread, or while a pack becomes textures on this one (a callback, an
  // atlas picture), is raised here or from UpdateStateIdle; the loader has
  // then ended and a new load can start. A pack's new textures replace its
  // old ones, which are deleted once no sprite names them.
  void LoadGameResources(bool aAlphaShadows, bool aForceReload);
  // The main thread's share of the game phase; call it when idle.
  void UpdateStateIdle();
  bool GameResLoadCompleted() const { return fGameResLoadCompleted; }
  bool LoaderRunning() const { return fGameResLoader != nullptr; }
  // The loader has finished a pack, which waits for UpdateStateIdle.
  bool LoaderWaiting() const;

  void ClearTemp();
  static void ClearGameResGenTemp();
  // MaxAtlasSize := min(aMaxSupportedTxSize, 2048).
  static void SetMaxAtlasSize(int32_t aMaxSupportedTxSize);
  // Whether a tiles pack has fitted one atlas since the start.
  static bool AllTilesInOneAtlas();

  // Reads the pack's archive (with aAlphaShadows its "_a.rxx" variant when
  // present), then overloads it from EngineRootPath/Sprites/. False, and the
  // pack untouched, when there is no archive.
  bool LoadSprites(TRXType aRT, bool aAlphaShadows);
  // Writes the pack's sprites to EngineRootPath/Export/<FileName>.rx/.
  void ExportToPNG(TRXType aRT);

  // The position after aRT in the game kinds, or -1.
  int32_t NextGameRXTypeIndex(TRXType aRT) const;

private:
  void EndLoaderThread();
  void GenerateAtlasTextures(TRXType aRT);
  void ProcessLoaderState();

  bool fAlphaShadows = false;
  std::array<std::unique_ptr<TVTSpritePack>, RXTypeCount> fSprites;
  TEvent fStepProgress;
  TUnicodeStringEvent fStepCaption;
  std::vector<std::string> fGameRXTypes;
  std::unique_ptr<TTGameResourceLoader> fGameResLoader;
  bool fGameResLoadCompleted = false;
};

// The game phase's thread: loads the pack of RXType and builds its atlases in
// memory, sets LoadDone, and waits until the main thread has taken them and
// handed it the next kind.
class TTGameResourceLoader {
public:
  // Starts the thread at once.
  TTGameResourceLoader(TVTResSprites& aResSprites, bool aAlphaShadows, TRXType aRxType);
  // Requests termination and waits for the thread body to return.
  ~TTGameResourceLoader();
  TTGameResourceLoader(const TTGameResourceLoader&) = delete;
  TTGameResourceLoader& operator=(const TTGameResourceLoader&) = delete;

  // Written by the main thread only while LoadDone is true; the flag's
  // release store and acquire load carry the pack and gPendingAtlases across.
  std::atomic<TRXType> RXType;
  std::atomic<bool> LoadDone{false};

  void Terminate() {
    fTerminated.store(true, std::memory_order_release);
    Wake();
  }
  // Ends the loader's current millisecond of waiting at once; called after
  // LoadDone was set back to false.
  void Wake();
  void WaitFor();
  // The error that ended the thread body, once Failed is true.
  bool Failed() const { return fFailed.load(std::memory_order_acquire); }
  std::exception_ptr Error() const { return fError; }

private:
  void Execute();
  bool TerminationRequested() const { return fTerminated.load(std::memory_order_acquire); }

  TVTResSprites& fResSprites;
  bool fAlphaShadows;
  std::atomic<bool> fTerminated{false};
  std::atomic<bool> fFailed{false};
  std::exception_ptr fError;
  std::mutex fWakeLock;
  std::condition_variable fWakeUp;
  std::thread fThread;
};

}  // namespace vt
