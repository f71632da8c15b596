// Small sound files made in the test itself with libvorbisenc.
#include "sound_fixtures.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

// A sine tone of `seconds` at `rate` with `channels` channels, as Ogg Vorbis;
// parts of a chained stream need serial numbers of their own.
std::vector<std::uint8_t> EncodeTone(int rate, int channels, double seconds, double amplitude, int serial) {
  std::vector<std::uint8_t> bytes;
  vorbis_info info;
  vorbis_info_init(&info);
  // Quality 0.5 VBR. A nonzero result means libvorbisenc found no mode for this channel count and
  // rate; the test fails but encoding goes on.
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.5f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_page page;
  auto append = [&] {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };

  ogg_packet header, commentHeader, codebooks;
  // libogg puts the first header packet alone on the beginning page, and the flush closes the
  // header pages before any audio. So the identification packet alone fills the first page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  while (ogg_stream_flush(&stream, &page)) append();

  // Frames per channel, rounded: 0.1 s at 22050 Hz gives 2205.
  const int frames = static_cast<int>(std::lround(rate * seconds));
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    // Every channel gets the same 440 Hz sample, with its phase taken from i / rate, so the pitch
    // is the same at any rate.
    const double value = amplitude * std::sin(2 * std::numbers::pi * 440.0 * i / rate);
    for (int c = 0; c < channels; ++c) buffer[c][i] = static_cast<float>(value);
  }
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of input, so blockout also hands over the last partial
  // blocks and the end-of-stream packet.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) append();
    }
  }
  while (ogg_stream_flush(&stream, &page)) append();

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

