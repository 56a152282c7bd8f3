/*
 * Hashes a byte view in one OpenSSL call and throws on failure, so a returned digest is complete.
 */
#include "updater/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

Sha256Digest Sha256(std::string_view bytes) {
  Sha256Digest digest;
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return digest;
}
