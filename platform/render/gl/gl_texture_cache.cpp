/*
 * Uploads pictures to GL on demand and hands out texture names, with one entry per asset id. An
 * entry holds its picture weakly and remembers the revision it last uploaded, so Get copies pixels
 * again only when that number differs, and Sweep can tell which names to delete.
 */
#include "platform/render/gl/gl_texture_cache.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

void Upload(GLuint name, const Texture2D& t) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Our rows run bottom-up, as GL's do: uv (0, 0) is pixel (0, 0).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  // Trilinear alone gets a mip chain and the mipmapped minifying filter; on a texture without its
  // smaller levels that filter would make it incomplete.
  const bool mipmaps = t.filterMode == FilterMode::Trilinear;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
  const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &white_);
  Texture2D white(1, 1);
  white.filterMode = FilterMode::Point;
  Upload(white_, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture2D>& texture) {
  if (!texture) return white_;
  auto [it, made] = entries_.try_emplace(texture->assetId());
  Entry& entry = it->second;
  if (made) {
    glGenTextures(1, &entry.name);
    entry.owner = texture;
  }
  // A new entry starts at revision 0, which the texture may have too, so made forces the first
  // upload.
  if (made || entry.revision != texture->revision()) {
    entry.revision = texture->revision();
    Upload(entry.name, *texture);
  }
  return entry.name;
}

void GlTextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
