#include "platform/net/image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// libpng leaves a failing call by longjmp back to the setjmp of the function that made it: those
// functions below hold only trivially destructible locals, and every allocation of ours is made
// outside them.

struct MemoryFile {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto& file = *static_cast<MemoryFile*>(png_get_io_ptr(png));
  if (length > file.size - file.at) png_error(png, "the file ends early");
  std::memcpy(out, file.data + file.at, length);
  file.at += length;
}

// Quiet: a bad download is one log line of the caller's, not libpng's text on stderr.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct Header {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool interlaced = false;
};

// Reads the header and asks for 8-bit RGBA rows; false for a file libpng refuses.
bool ReadHeader(png_structp png, png_infop info, Header& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &header.width, &header.height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  header.interlaced = interlace == PNG_INTERLACE_ADAM7;
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, a transparent colour to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<png_size_t>(header.width) * 4;
}

// Where the pixels go: straight into the image when it keeps its size, else summed into the
// cells of the smaller one.
class Fitter {
 public:
  Fitter(int width, int height, int fitSide) : height_(height) {
    const int longest = std::max(width, height);
    if (longest <= fitSide) {
      image_.width = width;
      image_.height = height;
    } else {
      const double scale = static_cast<double>(fitSide) / longest;
      image_.width = std::clamp(static_cast<int>(width * scale + 0.5), 1, fitSide);
      image_.height = std::clamp(static_cast<int>(height * scale + 0.5), 1, fitSide);
      sums_.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height));
      // Worked out once per column, not once per pixel: a 4096-pixel-wide file has 16 million.
      cellOfColumn_.resize(static_cast<std::size_t>(width));
      for (int x = 0; x < width; ++x) {
        cellOfColumn_[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(static_cast<long long>(x) * image_.width / width);
      }
    }
    image_.rgba.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
  }

  // Pixels of row y: columns[i] is the column of the i-th pixel of rgba (every column for a
  // plain row, every few for a pass of an interlaced file).
  template <class Columns>
  void AddRow(int y, int count, const std::uint8_t* rgba, Columns columns) {
    if (sums_.empty()) {
      std::uint8_t* out = &image_.rgba[static_cast<std::size_t>(y) * image_.width * 4];
      for (int i = 0; i < count; ++i) std::memcpy(out + static_cast<std::size_t>(columns(i)) * 4, rgba + i * 4, 4);
      return;
    }
    const auto cellY = static_cast<std::size_t>(static_cast<long long>(y) * image_.height / height_);
    Sum* cells = &sums_[cellY * image_.width];
    for (int i = 0; i < count; ++i, rgba += 4) {
      Sum& sum = cells[cellOfColumn_[static_cast<std::size_t>(columns(i))]];
      const std::uint32_t alpha = rgba[3];
      for (int c = 0; c < 3; ++c) sum.colour[c] += rgba[c] * alpha;
      sum.alpha += alpha;
      ++sum.count;
    }
  }

  DecodedImage Finish() {
    for (std::size_t i = 0; i < sums_.size(); ++i) {
      const Sum& sum = sums_[i];
      std::uint8_t* out = &image_.rgba[i * 4];
      // Colours weighed by their alpha: a transparent pixel's colour does not bleed in.
      for (int c = 0; c < 3; ++c) out[c] = sum.alpha ? static_cast<std::uint8_t>((sum.colour[c] + sum.alpha / 2) / sum.alpha) : 0;
      out[3] = sum.count ? static_cast<std::uint8_t>((sum.alpha + sum.count / 2) / sum.count) : 0;
    }
    return std::move(image_);
  }

 private:
  struct Sum {
    std::uint64_t colour[3] = {0, 0, 0};
    std::uint64_t alpha = 0;
    std::uint32_t count = 0;
  };
  int height_;
  DecodedImage image_;
  std::vector<Sum> sums_;
  std::vector<std::uint32_t> cellOfColumn_;
};

// Reads every row (of every pass of an interlaced file) into fitter; row holds one row.
bool ReadRows(png_structp png, const Header& header, std::uint8_t* row, Fitter& fitter,
              const std::atomic<bool>* stop) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = static_cast<int>(header.width);
  const int height = static_cast<int>(header.height);
  // An interlaced file holds seven smaller images (passes), each a grid of every few pixels.
  const int passes = header.interlaced ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int rows = header.interlaced ? static_cast<int>(PNG_PASS_ROWS(header.height, pass)) : height;
    const int columns = header.interlaced ? static_cast<int>(PNG_PASS_COLS(header.width, pass)) : width;
    if (rows == 0 || columns == 0) continue;  // libpng skips empty passes too
    for (int r = 0; r < rows; ++r) {
      if (stop && stop->load(std::memory_order_relaxed)) return false;
      png_read_row(png, row, nullptr);
      if (header.interlaced) {
        fitter.AddRow(static_cast<int>(PNG_ROW_FROM_PASS_ROW(r, pass)), columns, row,
                      [pass](int c) { return static_cast<int>(PNG_COL_FROM_PASS_COL(c, pass)); });
      } else {
        fitter.AddRow(r, columns, row, [](int c) { return c; });
      }
    }
  }
  return true;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> file, int fitSide, const std::atomic<bool>* stop) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return std::nullopt;
  fitSide = std::clamp(fitSide, 1, kMaxImageSide);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  MemoryFile memory{file.data(), file.size()};
  std::optional<DecodedImage> decoded;
  if (info) {
    png_set_read_fn(png, &memory, ReadFromMemory);
    // Refused while the header is read, before anything of the image's size is allocated.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // No text or colour-profile chunk inflates to more than this.
    png_set_chunk_malloc_max(png, std::max<std::size_t>(file.size(), std::size_t{1} << 20));
    Header header;
    if (ReadHeader(png, info, header) && header.width > 0 && header.height > 0) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(header.width) * 4);
      Fitter fitter(static_cast<int>(header.width), static_cast<int>(header.height), fitSide);
      if (ReadRows(png, header, row.data(), fitter, stop)) decoded = fitter.Finish();
    }
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return decoded;
}

}  // namespace engine
