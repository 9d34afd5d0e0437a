/*
 * Turns each value into text, enciphers it, encodes it as Base64 and hands it to `Prefs`; reading
 * takes the same steps backwards. The number methods go through the string ones, so there is a
 * single path in and out. Library failures become `CipherError`, which is caught in two places:
 * reading turns it into empty text and so into the default, and writing logs it.
 */
#include "progress/store/SecureSave.h"

#include <array>
#include <memory>
#include <stdexcept>

#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/error.h>

#include "SaveKey.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int KeyBits = 128;
constexpr std::size_t BlockSize = 16;

// A type of its own, so that the handlers below catch cipher and Base64 failures and let other
// exceptions through.
struct CipherError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Check(int status) {
    if (status == 0) return;
    std::array<char, 200> message{};
    mbedtls_strerror(status, message.data(), message.size());
    throw CipherError(message.data());
}

/// Runs one of the library's conversions, which all fill a buffer and say how much of it they used.
template <class Conversion>
std::string Convert(std::string_view input, const Conversion& conversion) {
    // Room for the padding, or for Base64's growth and its closing zero.
    std::string output(2 * input.size() + BlockSize, '\0');
    // The library sets this to the bytes written. Five bytes of text get a buffer of 26 and
    // encipher to 16; those 16 get a buffer of 48 and encode to 24 characters and a closing zero.
    std::size_t used = 0;
    Check(conversion(reinterpret_cast<unsigned char*>(output.data()), output.size(), &used,
                     reinterpret_cast<const unsigned char*>(input.data()), input.size()));
    // Base64's closing zero is not counted in `used`, so it is cut off here with the spare room.
    output.resize(used);
    return output;
}

// The vector is fixed on purpose: it is not stored beside the values, so every save file relies on it.
std::string RunCipher(std::string_view input, mbedtls_operation_t direction) {
    mbedtls_cipher_context_t context;
    mbedtls_cipher_init(&context);
    // Frees the context on every way out, including a throw from one of the checks below.
    const std::unique_ptr<mbedtls_cipher_context_t, decltype(&mbedtls_cipher_free)> cipher(&context,
                                                                                           mbedtls_cipher_free);
    Check(mbedtls_cipher_setup(cipher.get(), mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_128_CBC)));
    Check(mbedtls_cipher_setkey(cipher.get(), SaveKey, KeyBits, direction));
    Check(mbedtls_cipher_set_padding_mode(cipher.get(), MBEDTLS_PADDING_PKCS7));
    // `mbedtls_cipher_crypt` is not told how much room there is, so it relies on `Convert`
    // providing at least the input's size plus one block.
    return Convert(input, [&](auto* to, std::size_t /*room*/, std::size_t* used, const auto* from, std::size_t size) {
        return mbedtls_cipher_crypt(cipher.get(), SaveVector, BlockSize, from, size, to, used);
    });
}

std::string Encrypt(std::string_view plainText) {
    // Empty text is stored as empty text, with no cipher block, and `Decrypt` answers it in kind.
    if (plainText.empty()) return {};
    return Convert(RunCipher(plainText, MBEDTLS_ENCRYPT), mbedtls_base64_encode);
}

/// Empty for anything that does not decipher.
std::string Decrypt(std::string_view cipherText) {
    if (cipherText.empty()) return {};
    try {
        return RunCipher(Convert(cipherText, mbedtls_base64_decode), MBEDTLS_DECRYPT);
    } catch (const CipherError&) {
        return {};
    }
}

} // namespace

int SecureSave::GetInt(std::string_view key, int defaultValue) {
    // Missing and undecipherable values both arrive as empty text, and text that is no number
    // falls back to the default as well.
    return ParseInt(GetString(key)).value_or(defaultValue);
}

float SecureSave::GetFloat(std::string_view key, float defaultValue) {
    return ParseFloat(GetString(key)).value_or(defaultValue);
}

std::string SecureSave::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string text = Decrypt(Prefs::GetString(key));
    return text.empty() ? std::string(defaultValue) : text;
}

void SecureSave::SetInt(std::string_view key, int value) {
    SetString(key, fmt::format("{}", value));
}

void SecureSave::SetFloat(std::string_view key, float value) {
    // fmt writes the shortest digits that read back as the same float, such as 0.1 for `0.1f`.
    SetString(key, fmt::format("{}", value));
}

void SecureSave::SetString(std::string_view key, std::string_view value) {
    try {
        // `Encrypt` runs before the store is touched, so a throw from it skips the write.
        Prefs::SetString(key, Encrypt(value));
    } catch (const CipherError& error) {
        Log::Error("[SecureSave] Encryption Failed: {}", error.what());
    }
}

} // namespace Velloran::Fizzlark
