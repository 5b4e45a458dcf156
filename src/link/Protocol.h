#pragma once

// The controller's protocol timing and fixed sizes, for the program, the
// simulated controller and torvik-sim alike.
namespace Protocol {

// 8N1 at this speed: each byte takes ten bit times, about 8.33 ms.
constexpr int BaudRate = 1200;
// Silence before the identity request and again after it.
constexpr int HandshakePauseMs = 80;
// Silence before every read request and write frame.
constexpr int SendPauseMs = 50;
// The identity request is repeated this long after the pause that follows it.
constexpr int RetryIntervalMs = 500;
// A chunk of received bytes ends after this much silence, or at ChunkMaxBytes.
constexpr int ChunkSilenceMs = 100;
constexpr int ChunkMaxBytes = 1024;

// The identity bytes of the information reply (code, length, identity,
// checksum).
constexpr int InfoLength = 16;

} // namespace Protocol
