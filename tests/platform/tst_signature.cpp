/*
 * Signs a small program with freshly made Ed25519 keys and checks that verification passes only
 * when data, signature and key belong together. VerifySignature gets all three as bytes.
 * VerifyFileSignature reads the program from disk and its signature from a file of the same name
 * plus ".sig", or from the path given as third argument.
 */
#include "platform/uSignature.h"
#include "uTestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

namespace {

// A throw-away Ed25519 key pair.
class tTestKey
{
public:
    // The object owns the key, and the destructor frees it.
    tTestKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~tTestKey() { EVP_PKEY_free(key_); }

    QByteArray PublicPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key_);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        // The data pointer refers to memory owned by the BIO, so the bytes are copied before
        // BIO_free.
        QByteArray pem(data, int(length));
        BIO_free(bio);
        return pem;
    }

    QByteArray Sign(const QByteArray& data) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // The digest stays null because Ed25519 does its own hashing and OpenSSL accepts no
        // separate digest for it.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
        QByteArray signature(64, '\0');
        // An Ed25519 signature takes 64 bytes. The length goes in as the room available and comes
        // out as the size written, which the resize below applies.
        std::size_t length = std::size_t(signature.size());
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()), std::size_t(data.size()));
        EVP_MD_CTX_free(context);
        signature.resize(qsizetype(length));
        return signature;
    }

private:
    EVP_PKEY* key_;
};

TEST(Signature, AcceptsOnlyTheUnchangedFileSignedByTheGivenKey)
{
    const tTestKey publisher;
    const tTestKey stranger;
    QTemporaryDir dir;
    const QString installer = dir.filePath(QStringLiteral("setup-wnova"));
    const QByteArray program = QByteArray("#!/bin/sh\necho installing\n").repeated(100);
    ASSERT_TRUE(WriteTestFile(installer, program));

    EXPECT_FALSE(VerifyFileSignature(installer, publisher.PublicPem())); // no signature yet
    ASSERT_TRUE(WriteTestFile(installer + QStringLiteral(".sig"), publisher.Sign(program)));
    EXPECT_TRUE(VerifyFileSignature(installer, publisher.PublicPem()));
    EXPECT_FALSE(VerifyFileSignature(installer, stranger.PublicPem()));

    QByteArray changed = program;
    // Flips the lowest bit of one byte. The program is 26 bytes repeated 100 times, so index 1000
    // lies well inside its 2600 bytes and the size stays the same.
    changed[1000] = char(changed[1000] ^ 1);
    struct tCase
    {
        const char* what;
        QByteArray data;
        QByteArray signature;
        QByteArray key;
    };
    // Each row differs from a valid set in one field only, so a row that passes points to the
    // check that let it through. The cut signature is one byte short of 64.
    const tCase refused[] = {
        {"one changed byte", changed, publisher.Sign(program), publisher.PublicPem()},
        {"signed by another key", program, stranger.Sign(program), publisher.PublicPem()},
        {"empty signature", program, QByteArray(), publisher.PublicPem()},
        {"cut signature", program, publisher.Sign(program).left(63), publisher.PublicPem()},
        {"no key", program, publisher.Sign(program), QByteArray()},
        {"garbage key", program, publisher.Sign(program),
         "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"},
    };
    for (const tCase& c : refused)
        EXPECT_FALSE(VerifySignature(c.data, c.signature, c.key)) << c.what;
    // The same inputs unaltered pass, which shows that the refusals come from the altered fields.
    EXPECT_TRUE(VerifySignature(program, publisher.Sign(program), publisher.PublicPem()));

    const QString elsewhere = dir.filePath(QStringLiteral("detached.sig"));
    ASSERT_TRUE(WriteTestFile(elsewhere, publisher.Sign(program)));
    EXPECT_TRUE(VerifyFileSignature(installer, publisher.PublicPem(), elsewhere));
    EXPECT_FALSE(VerifyFileSignature(dir.filePath(QStringLiteral("missing")), publisher.PublicPem()));
}

} // namespace
