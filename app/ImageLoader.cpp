/*
 * Reads pictures into RGBA surfaces and writes RGBA pixels out as PNG files. Loading looks at the
 * header first, so that a picture known to be too large is turned away before SDL_image decodes
 * it. Saving encodes the whole PNG into a string through a small SDL stream and then writes that
 * string in one go, which keeps encoding errors and disk errors apart.
 */
#include "app/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace mg::app {

std::optional<std::pair<uint32_t, uint32_t>> pictureHeaderSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), 24)) return std::nullopt;
  auto be32 = [](const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  };
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Width and height are big-endian at offsets 16 and 20: the bytes 00 00 02 00 read as 512.
  if (std::equal(png, png + 8, head)) return std::pair{be32(head + 16), be32(head + 20)};
  if (head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  // JPEG: walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
  in.seekg(2);
  // The limit ends the walk in a file that goes on without a frame header.
  for (int segments = 0; segments < 1000 && in; ++segments) {
    unsigned char marker[4];
    if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF) return std::nullopt;
    const int type = marker[1];
    const int length = (marker[2] << 8) | marker[3];
    // The length counts its own two bytes, so a smaller value is invalid and would make the seek
    // below go backwards.
    if (length < 2) return std::nullopt;
    if (type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
      unsigned char frame[5];
      if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      // The frame holds one byte of precision, then the height before the width: 08 01 E0 02 80 is
      // 480 high and 640 wide, returned as 640, 480.
      return std::pair{uint32_t((frame[3] << 8) | frame[4]), uint32_t((frame[1] << 8) | frame[2])};
    }
    // The two length bytes are already read: a length of 16 leaves 14 to skip.
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}

SDL_Surface* loadRgbaImage(const std::filesystem::path& file) {
  if (auto size = pictureHeaderSize(file)) {
    const auto [w, h] = *size;
    // Both limits are needed: 8192 x 8192 passes the side test but has 67108864 pixels, four times
    // the allowed 16777216.
    if (w > kMaxPictureSide || h > kMaxPictureSide || uint64_t(w) * h > kMaxPicturePixels) {
      Log::warning("the picture \"" + file.string() + "\" is " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels, more than this game draws; not decoded, drawing a plain panel");
      return nullptr;
    }
  }
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    Log::warning("cannot read the picture \"" + file.string() + "\": " + IMG_GetError() + "; drawing a plain panel");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) Log::warning("cannot convert the picture \"" + file.string() + "\": " + SDL_GetError());
  return rgba;
}

namespace {

// An SDL stream that appends to a string: the PNG is made in memory first, so that
// writing it to disk is one checked write.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  // SDL expects the number of items here, not of bytes.
  return count;
}
Sint64 stringSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 seekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
  // Writes only append, so the current place is always the end, and a zero offset from either
  // answers the size. Real moves are refused.
  return offset == 0 && whence != RW_SEEK_SET ? stringSize(rw) : -1;
}
int closeStream(SDL_RWops* rw) {
  // Frees the stream alone; the string belongs to savePng().
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool writeFileNoFollow(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
    return false;
  }
  bool ok = true;
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with the rest; an interrupted
    // call is repeated unchanged.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing could be written";
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  // Closing can report a write error that came late; an earlier reason in `why` is kept.
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

bool savePng(const std::filesystem::path& file, const unsigned char* rgba, int width, int height) {
  // The surface borrows the caller's pixels without copying them, in rows of width * 4 bytes: 2560
  // for a width of 640.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error(std::string("cannot make a surface for the screenshot: ") + SDL_GetError());
    return false;
  }
  std::string png;
  SDL_RWops* stream = SDL_AllocRW();
  bool ok = stream != nullptr;
  if (stream) {
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->write = appendToString;
    stream->size = stringSize;
    stream->seek = seekEnd;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = closeStream;
    // The 1 hands the stream to SDL_image, which closes it through closeStream(), so it is not
    // freed here.
    ok = IMG_SavePNG_RW(s, stream, 1) == 0 && !png.empty();
  }
  SDL_FreeSurface(s);
  if (!ok) {
    Log::error("cannot encode the screenshot \"" + file.string() + "\": " + IMG_GetError());
    return false;
  }
  std::error_code ec;
  // A folder that cannot be made shows up as a failed open below, with its reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string why;
  if (!writeFileNoFollow(file, png, why)) {
    Log::error("cannot write the screenshot \"" + file.string() + "\": " + why);
    return false;
  }
  return true;
}

}  // namespace mg::app
