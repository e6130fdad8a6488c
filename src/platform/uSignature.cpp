/*
 * Checks Ed25519 signatures with OpenSSL. The file variant loads the data and its signature whole
 * into memory and hands both to the in-memory check, which parses the key and verifies in one
 * call. Every failure on the way, from reading to verifying, ends in the same false.
 */
#include "platform/uSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

constexpr int kEd25519SignatureSize = 64;

// The deleters let unique_ptr free the OpenSSL objects on every early return.
struct tKeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct tContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct tBioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

std::unique_ptr<EVP_PKEY, tKeyDeleter> readPublicKey(const QByteArray& pem)
{
    std::unique_ptr<BIO, tBioDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    std::unique_ptr<EVP_PKEY, tKeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // PEM can hold other key types, such as RSA; those are refused here.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

bool readWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll() returns what it got before an error, so only error() reveals a truncated read.
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    if (signature.size() != kEd25519SignatureSize)
        return false;
    const auto key = readPublicKey(publicKeyPem);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, tContextDeleter> context(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing; it also needs the one-shot
    // EVP_DigestVerify() instead of updates in pieces.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; a mismatch and an error give other values.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            std::size_t(data.size())) == 1;
}

bool VerifyFileSignature(const QString& path, const QByteArray& publicKeyPem, const QString& signaturePath)
{
    QByteArray data;
    QByteArray signature;
    if (!readWholeFile(path, data))
        return false;
    if (!readWholeFile(signaturePath.isEmpty() ? path + QStringLiteral(".sig") : signaturePath, signature))
        return false;
    return VerifySignature(data, signature, publicKeyPem);
}
