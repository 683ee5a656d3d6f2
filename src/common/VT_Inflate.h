#pragma once
// A zlib stream (RFC 1950) inflated straight from a file, piece by piece, so
// that neither the compressed file nor the whole output is held in memory.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "VT_CommonClasses.h"

namespace vt {

// zlib is the format reference; ISA-L inflates the same format about twice as
// fast on sprite data.
enum TVTInflater : uint8_t { infZlib, infIsal };

class TVTInflateStream : public TVTStream {
public:
  // Raises EVTFileError when the file cannot be opened.
  TVTInflateStream(const std::filesystem::path& aFileName, TVTInflater aInflater);
  ~TVTInflateStream() override;
  TVTInflateStream(const TVTInflateStream&) = delete;
  TVTInflateStream& operator=(const TVTInflateStream&) = delete;

  // Fills aBuffer unless the stream ends first. Raises EVTDecompressionError
  // on damaged data, once every byte before the damage has been delivered,
  // and EVTFileError when the file cannot be read. A file that ends before the
  // stream does simply ends the stream.
  size_t Read(void* aBuffer, size_t aCount) override;
  // Only 0 is supported: decompression starts again from the beginning.
  void SetPosition(uint64_t aPosition) override;

  // What follows the last byte a reader wanted.
  struct TEnd {
    std::string Damage;       // why the stream is not whole (a wrong check value); empty when it is
    uint64_t BytesAfter = 0;  // bytes of the file after the stream
  };
  // Reads on to the end of the stream, which checks its check value (the
  // Adler-32 of everything it holds), and counts the file's bytes after it.
  // Damage is returned, not raised: the bytes delivered stand.
  TEnd ReadToEnd();

  struct Engine;  // one per inflater

private:
  // Refills the input buffer; false at the end of the file.
  bool FillInput();
  // Inflates up to aCount bytes; damage sets fError instead of raising, and
  // an inflater that cannot go on before the stream's end sets fStalled.
  size_t Inflate(uint8_t* aOut, size_t aCount);
  // Starts the file again with aInflater, positioned at the start of the stream.
  void Restart(TVTInflater aInflater);

  std::filesystem::path fFileName;
  std::FILE* fFile = nullptr;
  std::unique_ptr<uint8_t[]> fInput;
  size_t fInputSize = 0;
  TVTInflater fInflater;  // the one asked for
  TVTInflater fRunning;   // the one behind fEngine: zlib once ISA-L met damage or stalled
  std::unique_ptr<Engine> fEngine;
  uint64_t fDelivered = 0;  // since the start of the stream
  std::string fError;       // damage met while bytes before it were still being delivered
  bool fStalled = false;
};

}  // namespace vt
