/*
 * Encodes a stereo buffer into an Ogg Vorbis file with libvorbis. The three header packets go out
 * first, flushed onto their own pages. Samples are then fed in 4096-frame chunks, each finished
 * block is analysed and its packets are paged out, and an empty write marks the end of the stream.
 * A write failure clears one flag instead of returning early, so the stream, block, dsp, comment
 * and info states are still cleared in reverse order of setup.
 */
#include "ogg_out.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOgg(const std::string& path, const StereoBuffer& audio, float quality) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  // The only state set up so far is the info, so only it is cleared; the file closes through
  // FileCloser when it leaves scope.
  if (vorbis_encode_init_vbr(&info, 2, SampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "quorvex sound_gen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x51564f47);  // fixed serial: regenerated files stay byte-identical

  bool ok = true;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file.get(), page);

  const size_t total = audio.Frames();
  size_t done = 0;
  const size_t chunk = 4096;
  bool ended = false;
  while (!ended) {
    // done only ever grows by n, which is at most total - done, so this subtraction never wraps;
    // an empty buffer gives n == 0 on the first pass.
    const size_t n = std::min(chunk, total - done);
    if (n == 0) {
      // Writing zero frames tells the encoder the input has ended, so the blockout loop below
      // drains the remaining blocks and emits the end-of-stream page.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        in[0][i] = audio.left[done + i];
        in[1][i] = audio.right[done + i];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          ok = ok && WritePage(file.get(), page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // The zero-length round always ends the loop, even if no end-of-stream page came out during
    // it; the flush after the loop writes whatever pages the stream still holds.
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file.get(), page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}
