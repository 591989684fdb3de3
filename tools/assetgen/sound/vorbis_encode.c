/* Encodes raw interleaved float32 stereo PCM (44,100 Hz) into an Ogg Vorbis file with
 * one logical stream, no user comments and the identification header's bit-rate fields
 * set to nominal 160,000 with maximum and minimum 0. The last page's granule position is
 * the number of frames read.
 *
 * usage: vorbis_encode IN.f32 OUT.ogg SERIAL QUALITY
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

#define RATE 44100
#define CHANNELS 2
/* Frames per read; one frame is a left and a right float, so the buffer in main holds 8192 floats. */
#define CHUNK_FRAMES 4096
#define NOMINAL_BITRATE 160000

/* Header and body sit in separate buffers, so they go out in two writes; the result is 1 only if
   both were written in full. */
static int write_page(FILE *out, const ogg_page *page) {
    return fwrite(page->header, 1, page->header_len, out) == (size_t)page->header_len &&
           fwrite(page->body, 1, page->body_len, out) == (size_t)page->body_len;
}

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s IN.f32 OUT.ogg SERIAL QUALITY\n", argv[0]);
        return 2;
    }
    FILE *in = fopen(argv[1], "rb");
    FILE *out = fopen(argv[2], "wb");
    if (!in || !out) {
        fprintf(stderr, "cannot open files\n");
        return 1;
    }
    long serial = strtol(argv[3], NULL, 10);
    float quality = (float)atof(argv[4]);

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, CHANNELS, RATE, quality) != 0) {
        fprintf(stderr, "encoder set-up failed\n");
        return 1;
    }
    /* Header fields only: the encoder itself runs in quality mode. */
    vi.bitrate_upper = 0;
    /* Must be set before vorbis_analysis_headerout, which packs these fields into the
       identification header. */
    vi.bitrate_nominal = NOMINAL_BITRATE;
    vi.bitrate_lower = 0;

    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, (int)serial);

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &id, &comments, &codebooks);
    /* Vorbis requires this order: identification, comments, codebooks. */
    ogg_stream_packetin(&os, &id);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    /* Stays 0 after any failed write; encoding still runs on and the failure is reported at the
       end. Flushing the header pages here makes the audio start on a fresh page. */
    int ok = 1;
    while (ogg_stream_flush(&os, &page)) ok &= write_page(out, &page);

    float buf[CHUNK_FRAMES * CHANNELS];
    long long total = 0;
    int eos = 0;
    while (!eos) {
        /* Counts whole 8-byte frames: a 20-byte input gives 2, and the last 4 bytes are dropped. */
        size_t got = fread(buf, sizeof(float) * CHANNELS, CHUNK_FRAMES, in);
        if (got == 0) {
            /* Zero tells the encoder the input has ended, so its final packet carries the
               end-of-stream flag that finally sets eos. */
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float **dst = vorbis_analysis_buffer(&vd, (int)got);
            for (size_t i = 0; i < got; ++i) {
                /* Splits the interleaved samples by channel: frame 3 comes from buf[6] and buf[7]. */
                dst[0][i] = buf[2 * i];
                dst[1][i] = buf[2 * i + 1];
            }
            vorbis_analysis_wrote(&vd, (int)got);
            total += (long long)got;
        }
        /* One chunk may yield several blocks or none, as the encoder holds samples back until a
           block is complete. */
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, NULL);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                /* Packets gather in the stream until a page is ready; the end-of-stream packet
                   forces out the last one. */
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    ok &= write_page(out, &page);
                    if (ogg_page_eos(&page)) eos = 1;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    /* The block and the dsp state go before vi, which the dsp state points to. */
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    fclose(in);
    /* Closing flushes buffered output, so a full disk may show only here. */
    if (fclose(out) != 0) ok = 0;
    if (!ok) {
        fprintf(stderr, "write failed\n");
        return 1;
    }
    printf("%lld frames\n", total);
    return 0;
}
