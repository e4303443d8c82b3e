// The page's unzip (web/unzip.js) on zips made here: Windows names, letter case, where the
// data set lies in the zip, and every zip it must refuse whole.
//
//   node tests/web/unzip_test.js
"use strict";
const assert = require("assert");
const path = require("path");
const zlib = require("zlib");
const { unpack, ZipError, defaultLimits } = require(path.join(__dirname, "../../web/unzip.js"));

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

// A zip of the entries { name (a string, or the name's raw bytes), data, deflate, and what
// to falsify: flags, method, unpacked, crc, unix mode }.
function makeZip(entries) {
  const locals = [], centrals = [];
  let offset = 0;
  for (const e of entries) {
    const name = typeof e.name === "string" ? Buffer.from(e.name, "utf8") : Buffer.from(e.name);
    const data = Buffer.from(e.data ?? "");
    const stored = e.deflate ? zlib.deflateRawSync(data) : data;
    const method = e.method ?? (e.deflate ? 8 : 0);
    const flags = e.flags ?? (typeof e.name === "string" && /[^\x00-\x7f]/.test(e.name) ? 0x800 : 0);
    const crc = e.crc ?? crc32(data);
    const unpacked = e.unpacked ?? data.length;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(flags, 6);
    local.writeUInt16LE(method, 8);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(stored.length, 18);
    local.writeUInt32LE(unpacked, 22);
    local.writeUInt16LE(name.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(e.unixMode ? (3 << 8) | 20 : 20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(flags, 8);
    central.writeUInt16LE(method, 10);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(stored.length, 20);
    central.writeUInt32LE(unpacked, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(e.unixMode ? (e.unixMode << 16) >>> 0 : 0, 38);
    central.writeUInt32LE(offset, 42);
    locals.push(local, name, stored);
    centrals.push(central, name);
    offset += 30 + name.length + stored.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return new Uint8Array(Buffer.concat([...locals, directory, end]));
}

const text = (bytes) => Buffer.from(bytes).toString("utf8");
const byPath = (result) => Object.fromEntries(result.files.map((f) => [f.path, text(f.bytes)]));

async function accepted() {
  // Made on Windows: backslashes, a top folder, the same folder in two cases, one file
  // twice in two cases, stored and deflated entries, a file beside the data set.
  const windows = await unpack(makeZip([
    { name: "README.txt", data: "not part of the game" },
    { name: "MyGame\\", data: "" },
    { name: "MyGame\\_DATA\\INI.TXT", data: "root\r\n", deflate: true },
    { name: "MyGame\\gfx\\ship.png", data: "ship" },
    { name: "MYGAME\\GFX\\Rock.png", data: "rock".repeat(100), deflate: true },
    { name: "mygame\\Gfx\\ROCK.PNG", data: "later rock" },
  ]));
  assert.strictEqual(windows.folder, "MyGame");
  assert.deepStrictEqual(byPath(windows), {
    "_DATA/INI.TXT": "root\r\n",
    "gfx/ship.png": "ship",
    "gfx/Rock.png": "later rock",
  });
  assert.deepStrictEqual(windows.folders.sort(), ["_DATA", "gfx"]);

  // The data set at the top: everything is unpacked; "." parts and doubled slashes go.
  const top = await unpack(makeZip([
    { name: "_data/ini.txt", data: "root" },
    { name: "./LEVELS//LEVEL1.dll", data: "level" },
    { name: "other/_DATA/ini.txt", data: "a deeper data set" },
  ]));
  assert.strictEqual(top.folder, "");
  assert.deepStrictEqual(Object.keys(byPath(top)).sort(), ["LEVELS/LEVEL1.dll", "_data/ini.txt", "other/_DATA/ini.txt"]);

  // No data set in it: all of it, at the top, for the engine to say what is missing.
  const none = await unpack(makeZip([{ name: "pictures/a.png", data: "a" }]));
  assert.strictEqual(none.folder, "");
  assert.deepStrictEqual(byPath(none), { "pictures/a.png": "a" });

  // Names without the UTF-8 flag are read in the DOS code page; with it, as UTF-8.
  const names = await unpack(makeZip([
    { name: [0x4d, 0x81, 0x6c, 0x6c, 0x2e, 0x74, 0x78, 0x74], data: "dos" },
    { name: "Grüße.txt", data: "utf8" },
  ]));
  assert.deepStrictEqual(byPath(names), { "Müll.txt": "dos", "Grüße.txt": "utf8" });
}

async function refused() {
  const limits = { files: 4, fileBytes: 1000, totalBytes: 1500 };
  const cases = [
    ["a parent folder", [{ name: "../evil.txt", data: "x" }], /outside the data set's folder/],
    ["a parent folder further in", [{ name: "game/../../evil.txt", data: "x" }], /outside/],
    ["a parent folder with backslashes", [{ name: "game\\..\\..\\evil.txt", data: "x" }], /outside/],
    ["an absolute name", [{ name: "/etc/evil", data: "x" }], /outside/],
    ["a drive letter", [{ name: "C:\\evil.txt", data: "x" }], /outside/],
    ["a control character", [{ name: "a\u0001b", data: "x" }], /control characters/],
    ["a link", [{ name: "GFX", data: "/etc", unixMode: 0o120777 }], /GFX is a link/],
    ["encryption", [{ name: "a.txt", data: "x", flags: 1 }], /a.txt is encrypted/],
    ["another method", [{ name: "a.bz2", data: "x", method: 12 }], /method 12/],
    ["a file too large", [{ name: "big", data: "x".repeat(1001) }], /big unpacks to 1001 bytes/],
    ["too much in all", [{ name: "a", data: "x".repeat(800) }, { name: "b", data: "x".repeat(800) }], /more than 1500 bytes/],
    ["too many entries", [1, 2, 3, 4, 5].map((n) => ({ name: `f${n}`, data: "x" })), /5 entries/],
    ["a wrong checksum", [{ name: "a.txt", data: "x", crc: 1234 }], /a.txt is damaged \(its checksum/],
    ["a stream larger than said", [{ name: "bomb", data: Buffer.alloc(100000), deflate: true, unpacked: 10 }], /bomb is damaged/],
    ["a stream smaller than said", [{ name: "short", data: "abc", deflate: true, unpacked: 50 }], /short is damaged/],
    ["a file and a folder of one name", [{ name: "GFX", data: "x" }, { name: "gfx/a.png", data: "a" }], /both a file and a folder/],
    ["a folder and a file of one name", [{ name: "gfx/a.png", data: "a" }, { name: "GFX", data: "x" }], /both a file and a folder/],
  ];
  for (const [what, entries, message] of cases) {
    await assert.rejects(unpack(makeZip(entries), limits), (error) => {
      assert.ok(error instanceof ZipError, `${what}: ${error}`);
      assert.match(error.message, message, what);
      return true;
    }, what);
  }
  // Not a zip at all, and a zip cut short.
  const whole = makeZip([{ name: "_DATA/ini.txt", data: "root".repeat(50), deflate: true }]);
  for (const [what, bytes, message] of [
    ["not a zip", new TextEncoder().encode("just some text, long enough to search through"), /not a zip/],
    ["cut short", whole.subarray(0, 40), /not a zip|damaged/],
    ["damaged data", (() => { const b = whole.slice(); b.fill(0xff, 45, 60); return b; })(), /damaged/],
  ]) {
    await assert.rejects(unpack(bytes, defaultLimits), (error) => error instanceof ZipError && message.test(error.message), what);
  }
}

(async () => {
  await accepted();
  await refused();
  console.log("unzip: ok");
})().catch((error) => {
  console.error(`FAIL (unzip): ${error.stack}`);
  process.exit(1);
});
