#pragma once
// The keys of the data set's configuration chain, each spelled once: the readers' tables
// (setting_tables.h) are made from these, and every other part of the program that names a
// key (the checker, the replays' fingerprint, a new game's files) takes it from here, so a
// key cannot be spelled two ways.
namespace setting_key {

// The root file.
inline constexpr const char* kAppSettingsFile = "DEFAULTINISCRIPT";

// The application settings.
inline constexpr const char* kDesignWidth = "RESBASEW";
inline constexpr const char* kDesignHeight = "RESBASEH";
inline constexpr const char* kWindowMode = "WINDOWMODE";
inline constexpr const char* kWindowFlags = "WINDOWFLAGS";
inline constexpr const char* kDepth = "DEPTH";
inline constexpr const char* kWidth = "WIDTH";
inline constexpr const char* kHeight = "HEIGHT";
inline constexpr const char* kTop = "TOP";
inline constexpr const char* kLeft = "LEFT";
inline constexpr const char* kName = "NAME";
inline constexpr const char* kBorderRed = "R";
inline constexpr const char* kGfxDetail = "GFXDETAIL";
inline constexpr const char* kPictureAlpha = "PICTUREALPHA";
inline constexpr const char* kPathsFile = "APPINIFILE";

// The paths file.
inline constexpr const char* kGfxPath = "GFXPATH";
inline constexpr const char* kSndPath = "SNDPATH";
inline constexpr const char* kMapSettingsFile = "MAPENV";
inline constexpr const char* kDevelopePath = "DEVELOPEPATH";
inline constexpr const char* kDescriptorPath = "DESCRIPTOR";
inline constexpr const char* kTypeList = "TILEINI";
inline constexpr const char* kGuiSettingsFile = "GUIINI";
inline constexpr const char* kCodecSettingsFile = "CODECS";
inline constexpr const char* kLevelPrefix = "THEGAME";
inline constexpr const char* kTitleText = "TITLETEXT";
inline constexpr const char* kCreditText = "CREDITTEXT";
inline constexpr const char* kPromo = "PROMO";

// The codec settings.
inline constexpr const char* kGfxCodec = "GFXCODEC";
inline constexpr const char* kSoundCodec = "SOUNDCODEC";
inline constexpr const char* kMusicCodec = "MUSICCODEC";

// The GUI settings.
inline constexpr const char* kUseBgBox = "USEBGBOX";
inline constexpr const char* kGuiTop = "GUITOP";
inline constexpr const char* kGuiH = "GUIH";
inline constexpr const char* kGuiObjectSize = "GUIOBJECTSIZE";

// The map settings.
inline constexpr const char* kGraphicsList = "TILEFILE";
inline constexpr const char* kMapSize = "MAPSIZE";
inline constexpr const char* kTileSize = "TILESIZE";
inline constexpr const char* kRaster = "RASTER";
inline constexpr const char* kUseMapSize = "USEMAPSIZE";
inline constexpr const char* kMapDimX = "MAPDIMX";
inline constexpr const char* kMapDimY = "MAPDIMY";
inline constexpr const char* kBuildMode = "BUILDMODE";
inline constexpr const char* kDevTileSizeFactor = "DEVTILESIZEFACTOR";
inline constexpr const char* kWorldMode = "WORLDMODE";
inline constexpr const char* kWorldObjects = "WORLDOBJECTS";
inline constexpr const char* kClearColour = "CLEARCOLOUR";

}  // namespace setting_key

// The values of kWorldMode that name an editor: the full one that places objects, and the
// grid editor; any other value names none.
namespace world_mode {
inline constexpr const char* kFree = "FREE";
inline constexpr const char* kGrid = "GRID";
}  // namespace world_mode
