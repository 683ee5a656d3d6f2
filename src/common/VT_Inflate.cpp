#include "VT_Inflate.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

namespace {
// Large enough that file reads cost little next to inflating; a smaller file
// gets a buffer of its own size.
constexpr size_t InputBufferSize = 256 * 1024;
}  // namespace

// The inflater behind the stream. Produce() fills what it can of the output
// from the input it is given and reports whether the stream has ended.
struct TVTInflateStream::Engine {
  virtual ~Engine() = default;
  virtual void Reset() = 0;
  virtual bool Finished() const = 0;
  virtual size_t InputLeft() const = 0;
  // Input taken in but not used, once the stream has finished.
  virtual size_t UnusedInput() const { return InputLeft(); }
  virtual void SetInput(const uint8_t* aData, size_t aSize) = 0;
  // Returns the bytes written to aOut; damaged data sets aError.
  virtual size_t Produce(uint8_t* aOut, size_t aCount, std::string& aError) = 0;
};

namespace {

class TZlibEngine : public TVTInflateStream::Engine {
public:
  TZlibEngine() {
    if (inflateInit(&fZ) != Z_OK) throw EVTDecompressionError("zlib: cannot start decompression");
  }
  ~TZlibEngine() override { inflateEnd(&fZ); }
  void Reset() override {
    inflateReset(&fZ);
    fZ.avail_in = 0;
    fFinished = false;
  }
  bool Finished() const override { return fFinished; }
  size_t InputLeft() const override { return fZ.avail_in; }
  void SetInput(const uint8_t* aData, size_t aSize) override {
    fZ.next_in = const_cast<Bytef*>(aData);
    fZ.avail_in = uInt(aSize);
  }
  size_t Produce(uint8_t* aOut, size_t aCount, std::string& aError) override {
    const size_t chunk = std::min<size_t>(aCount, std::numeric_limits<uInt>::max());
    fZ.next_out = aOut;
    fZ.avail_out = uInt(chunk);
    const int rc = inflate(&fZ, Z_NO_FLUSH);
    if (rc == Z_STREAM_END)
      fFinished = true;
    else if (rc == Z_NEED_DICT)
      aError = "zlib: the stream needs a preset dictionary";
    else if (rc != Z_OK && rc != Z_BUF_ERROR)
      aError = std::string("zlib: ") + (fZ.msg ? fZ.msg : "damaged compressed data");
    return chunk - fZ.avail_out;
  }

private:
  z_stream fZ{};
  bool fFinished = false;
};

const char* IsalMessage(int aCode) {
  switch (aCode) {
    case ISAL_INVALID_BLOCK: return "invalid block type";
    case ISAL_INVALID_SYMBOL: return "invalid code";
    case ISAL_INVALID_LOOKBACK: return "invalid distance too far back";
    case ISAL_INVALID_WRAPPER: return "incorrect header check";
    case ISAL_UNSUPPORTED_METHOD: return "unknown compression method";
    case ISAL_INCORRECT_CHECKSUM: return "incorrect data check";
    case ISAL_NEED_DICT: return "the stream needs a preset dictionary";
    default: return "damaged compressed data";
  }
}

class TIsalEngine : public TVTInflateStream::Engine {
public:
  // isal_inflate_init sets up the state: zeroing it first only costs time.
  TIsalEngine() : fState(std::make_unique_for_overwrite<inflate_state>()) { Reset(); }
  void Reset() override {
    isal_inflate_init(fState.get());
    fState->crc_flag = ISAL_ZLIB;  // header, window size and Adler-32 trailer
  }
  bool Finished() const override { return fState->block_state == ISAL_BLOCK_FINISH; }
  size_t InputLeft() const override { return fState->avail_in; }
  size_t UnusedInput() const override { return fState->avail_in + fState->read_in_length / 8; }
  void SetInput(const uint8_t* aData, size_t aSize) override {
    fState->next_in = const_cast<uint8_t*>(aData);
    fState->avail_in = uint32_t(aSize);
  }
  size_t Produce(uint8_t* aOut, size_t aCount, std::string& aError) override {
    const size_t chunk = std::min<size_t>(aCount, std::numeric_limits<uint32_t>::max());
    fState->next_out = aOut;
    fState->avail_out = uint32_t(chunk);
    const int rc = isal_inflate(fState.get());
    if (rc < 0 || rc == ISAL_NEED_DICT) aError = std::string("isa-l: ") + IsalMessage(rc);
    return chunk - fState->avail_out;
  }

private:
  std::unique_ptr<inflate_state> fState;  // about 50 KB: kept off the stack
};

std::unique_ptr<TVTInflateStream::Engine> MakeEngine(TVTInflater aInflater) {
  if (aInflater == infIsal) return std::make_unique<TIsalEngine>();
  return std::make_unique<TZlibEngine>();
}

}  // namespace

TVTInflateStream::TVTInflateStream(const std::filesystem::path& aFileName, TVTInflater aInflater)
    : fFileName(aFileName), fInflater(aInflater), fRunning(aInflater), fEngine(MakeEngine(aInflater)) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(aFileName, ec);
  fInputSize = ec ? InputBufferSize : size_t(std::clamp<uintmax_t>(fileSize, 1, InputBufferSize));
  fInput.reset(new uint8_t[fInputSize]);
  fFile = OpenFile(aFileName, "rb");
  if (!fFile) throw EVTFileError(std::string("Cannot open file: ") + std::strerror(errno), aFileName);
}

TVTInflateStream::~TVTInflateStream() {
  if (fFile) std::fclose(fFile);
}

void TVTInflateStream::Restart(TVTInflater aInflater) {
  if (aInflater != fRunning) {
    fEngine = MakeEngine(aInflater);
    fRunning = aInflater;
  }
  std::rewind(fFile);
  fEngine->Reset();
  fEngine->SetInput(fInput.get(), 0);
  fDelivered = 0;
  fError.clear();
}

void TVTInflateStream::SetPosition(uint64_t aPosition) {
  VT_ASSERT(aPosition == 0, "TVTInflateStream can only restart at 0");
  Restart(fInflater);
}

bool TVTInflateStream::FillInput() {
  const size_t n = std::fread(fInput.get(), 1, fInputSize, fFile);
  if (n == 0 && std::ferror(fFile)) throw EVTFileError("Cannot read file", fFileName);
  fEngine->SetInput(fInput.get(), n);
  return n > 0;
}

size_t TVTInflateStream::Inflate(uint8_t* aOut, size_t aCount) {
  fStalled = false;
  size_t produced = 0;
  while (produced < aCount && !fEngine->Finished()) {
    // At the end of the file the inflater still runs: it may hold input of its own.
    const bool fileEnded = fEngine->InputLeft() == 0 && !FillInput();
    const size_t inputBefore = fEngine->InputLeft();
    const size_t n = fEngine->Produce(aOut + produced, aCount - produced, fError);
    produced += n;
    if (!fError.empty()) break;
    // No progress: the file ended before the stream did (or the inflater is stuck).
    if (n == 0 && fEngine->InputLeft() == inputBefore && (fileEnded || !fEngine->Finished())) {
      fStalled = true;
      break;
    }
  }
  return produced;
}

size_t TVTInflateStream::Read(void* aBuffer, size_t aCount) {
  // Bytes decoded before the damage are delivered first; the error comes with
  // the next read.
  if (!fError.empty()) throw EVTDecompressionError(fError);
  auto* out = static_cast<uint8_t*>(aBuffer);
  size_t produced = Inflate(out, aCount);
  if (fRunning == infIsal && (!fError.empty() || fStalled)) {
    // ISA-L drops what it decoded ahead of the reader when it meets damage,
    // and takes some damage that zlib rejects (an incomplete code) for a file
    // that ends early. zlib decodes the stream again, passes over what was
    // delivered and serves this read, so that the bytes before the damage or
    // the end, and the error, are zlib's.
    const uint64_t delivered = fDelivered;
    Restart(infZlib);
    std::vector<uint8_t> scrap(std::min<uint64_t>(delivered, 64 * 1024));
    while (fDelivered < delivered && fError.empty()) {
      const size_t n = Inflate(scrap.data(), size_t(std::min<uint64_t>(scrap.size(), delivered - fDelivered)));
      if (n == 0) break;
      fDelivered += n;
    }
    produced = fDelivered == delivered && fError.empty() ? Inflate(out, aCount) : 0;
  }
  fDelivered += produced;
  if (!fError.empty() && produced == 0) throw EVTDecompressionError(fError);
  return produced;
}

TVTInflateStream::TEnd TVTInflateStream::ReadToEnd() {
  TEnd end;
  std::vector<uint8_t> scrap(4096);
  try {
    while (Read(scrap.data(), scrap.size()) > 0) {
    }
  } catch (const EVTDecompressionError& e) {
    end.Damage = e.what();
    return end;
  }
  if (!fEngine->Finished()) {
    end.Damage = "the file ends before the stream's check value";
    return end;
  }
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(fFileName, ec);
  const off_t taken = ftello(fFile);
  if (!ec && taken >= 0 && fileSize >= uintmax_t(taken))
    end.BytesAfter = fileSize - uintmax_t(taken) + fEngine->UnusedInput();
  return end;
}

}  // namespace vt
