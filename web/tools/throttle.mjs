// A slow school network on this machine: a TCP relay on the loopback interface that gives
// every connection a round trip of RTT (one before the first byte, half of one on each
// crossing) and shares one link of the given rate between all of them, each way, as a
// crowded Wi-Fi does. It counts the bytes that reach the browser, headers included.
//   node throttle.mjs TARGET_PORT [LISTEN_PORT] [KBIT_PER_S] [RTT_MS]
import net from "node:net";
import path from "node:path";

// Pieces small enough that a browser sees its download progress move.
const PIECE = 8192;

export function throttle({ targetPort, targetHost = "127.0.0.1", kbitPerSecond = 4000, rttMs = 150 }) {
  const bytesPerMs = (kbitPerSecond * 1000) / 8 / 1000;
  const links = { down: 0, up: 0 };  // when each direction is next free, in ms
  const stats = { down: 0, up: 0, connections: 0 };
  const sockets = new Set();

  // Sends the chunk on through the shared link: it waits for the link, takes its time on
  // it and arrives half a round trip later, in order with the others of its connection.
  function carry(direction, chunk, to, notBefore) {
    for (let at = 0; at < chunk.length; at += PIECE) {
      const piece = chunk.subarray(at, at + PIECE);
      const now = performance.now();
      const start = Math.max(now, links[direction], notBefore.value);
      links[direction] = start + piece.length / bytesPerMs;
      const arrive = links[direction] + rttMs / 2;
      notBefore.value = arrive - rttMs / 2;
      setTimeout(() => {
        if (to.destroyed) return;
        if (direction === "down") stats.down += piece.length;
        else stats.up += piece.length;
        to.write(piece);
      }, arrive - now);
    }
  }

  const server = net.createServer((client) => {
    stats.connections++;
    const upstream = net.connect(targetPort, targetHost);
    sockets.add(client);
    sockets.add(upstream);
    // The handshake: nothing crosses before one whole round trip.
    const opened = performance.now() + rttMs;
    const upOrder = { value: opened }, downOrder = { value: opened };
    const lastArrival = (order) => Math.max(0, order.value + rttMs / 2 - performance.now());
    client.on("data", (c) => carry("up", c, upstream, upOrder));
    upstream.on("data", (c) => carry("down", c, client, downOrder));
    client.on("end", () => setTimeout(() => upstream.end(), lastArrival(upOrder)));
    upstream.on("end", () => setTimeout(() => client.end(), lastArrival(downOrder)));
    const drop = () => {
      client.destroy();
      upstream.destroy();
      sockets.delete(client);
      sockets.delete(upstream);
    };
    client.on("error", drop);
    upstream.on("error", drop);
    client.on("close", () => setTimeout(drop, lastArrival(upOrder)));
    upstream.on("close", () => setTimeout(drop, lastArrival(downOrder)));
  });

  return {
    stats,
    reset() {
      stats.down = stats.up = stats.connections = 0;
    },
    listen(port = 0) {
      return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server.address().port)));
    },
    close() {
      for (const s of sockets) s.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [target, port = "8081", kbit = "4000", rtt = "150"] = process.argv.slice(2);
  if (!target) {
    console.error("usage: node throttle.mjs TARGET_PORT [LISTEN_PORT] [KBIT_PER_S] [RTT_MS]");
    process.exit(2);
  }
  const t = throttle({ targetPort: Number(target), kbitPerSecond: Number(kbit), rttMs: Number(rtt) });
  const p = await t.listen(Number(port));
  console.log(`http://127.0.0.1:${p}/ → port ${target}: ${kbit} kbit/s, ${rtt} ms round trips (loopback only)`);
  setInterval(() => {}, 1 << 30);
}
