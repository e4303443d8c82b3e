// The files of a data set's zip, read in the page before any of them is written: a zip is
// outside input, so every name must stay inside the folder it is unpacked into, the sizes are
// bounded before anything is inflated and checked while it is, and a damaged, encrypted or
// unusual zip is refused whole, saying why. Zips made on Windows work as their data sets do:
// backslashes separate folders, and names that differ only in letter case are one folder
// or one file, under the first spelling (a later file's contents replace an earlier one's,
// as unpacking there would do).
// Inflating is the browser's own (DecompressionStream), as in node, where the tests run it.
"use strict";
const OrbixZip = (() => {
  const defaultLimits = {
    files: 10000,                // entries, folders included
    fileBytes: 64 * 1024 * 1024, // one file unpacked
    totalBytes: 256 * 1024 * 1024,
  };

  class ZipError extends Error {}

  const CENTRAL_END = 0x06054b50, CENTRAL_ENTRY = 0x02014b50, LOCAL_ENTRY = 0x04034b50;
  const UNIX = 3, LINK = 0xa000, TYPE_MASK = 0xf000;
  // Names without the UTF-8 flag are in the DOS code page the zip tools of Windows use.
  const CP437_HIGH =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" +
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

  function decodeName(bytes, utf8) {
    if (utf8) {
      try {
        return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
      } catch {
        throw new ZipError("an entry's name is not valid UTF-8");
      }
    }
    let name = "";
    for (const b of bytes) name += b < 0x80 ? String.fromCharCode(b) : CP437_HIGH[b - 0x80];
    return name;
  }

  // The engine folds only ASCII letters, and so does this.
  const fold = (text) => text.replace(/[A-Z]/g, (c) => c.toLowerCase());

  // The folders of a name, checked: never absolute, never up, nothing the file system could
  // take for something else. Empty and "." parts are dropped.
  function nameParts(name) {
    const plain = name.replace(/\\/g, "/");
    if (/[\u0000-\u001f]/.test(plain)) throw new ZipError(`the name ${JSON.stringify(name)} holds control characters`);
    if (plain.startsWith("/") || /^[A-Za-z]:/.test(plain))
      throw new ZipError(`${JSON.stringify(name)} names a place outside the data set's folder`);
    const parts = plain.split("/").filter((part) => part !== "" && part !== ".");
    if (parts.includes("..")) throw new ZipError(`${JSON.stringify(name)} names a place outside the data set's folder`);
    return { parts, folder: plain.endsWith("/") };
  }

  function findCentralEnd(view) {
    // The end record is 22 bytes, followed by a comment of up to 65535.
    const lowest = Math.max(0, view.byteLength - 22 - 65535);
    for (let at = view.byteLength - 22; at >= lowest; --at) {
      if (view.getUint32(at, true) === CENTRAL_END) return at;
    }
    throw new ZipError("it is not a zip file");
  }

  // The central directory's entries, checked against the file and the limits.
  function readEntries(bytes, limits) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const end = findCentralEnd(view);
    const count = view.getUint16(end + 10, true);
    const size = view.getUint32(end + 12, true), start = view.getUint32(end + 16, true);
    if (view.getUint16(end + 4, true) !== 0 || view.getUint16(end + 6, true) !== 0)
      throw new ZipError("it is one part of a zip split over several files");
    if (count === 0xffff || start === 0xffffffff) throw new ZipError("it is a ZIP64 file, larger than a data set may be");
    if (count > limits.files) throw new ZipError(`it holds ${count} entries, more than ${limits.files}`);
    if (start + size > end) throw new ZipError("it is damaged (its directory lies outside the file)");
    const entries = [];
    let total = 0;
    for (let i = 0, at = start; i < count; ++i) {
      if (at + 46 > end || view.getUint32(at, true) !== CENTRAL_ENTRY)
        throw new ZipError("it is damaged (its directory breaks off)");
      const madeBy = view.getUint16(at + 4, true) >> 8;
      const flags = view.getUint16(at + 8, true), method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true), unpacked = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true), commentLength = view.getUint16(at + 32, true);
      const external = view.getUint32(at + 38, true), local = view.getUint32(at + 42, true);
      if (at + 46 + nameLength > end) throw new ZipError("it is damaged (its directory breaks off)");
      const name = decodeName(bytes.subarray(at + 46, at + 46 + nameLength), (flags & 0x800) !== 0);
      at += 46 + nameLength + extraLength + commentLength;
      if (flags & 1) throw new ZipError(`${name} is encrypted`);
      if (madeBy === UNIX && ((external >>> 16) & TYPE_MASK) === LINK) throw new ZipError(`${name} is a link`);
      if (packed === 0xffffffff || unpacked === 0xffffffff || local === 0xffffffff)
        throw new ZipError(`${name} is stored as ZIP64, larger than a data set's file may be`);
      const { parts, folder } = nameParts(name);
      if (folder) {
        if (unpacked !== 0) throw new ZipError(`${name} is a folder with contents of its own`);
      } else {
        if (method !== 0 && method !== 8) throw new ZipError(`${name} is packed in a way this page cannot unpack (method ${method})`);
        if (unpacked > limits.fileBytes) throw new ZipError(`${name} unpacks to ${unpacked} bytes, more than ${limits.fileBytes}`);
        if (method === 0 && packed !== unpacked) throw new ZipError(`${name} is damaged (its sizes differ)`);
        total += unpacked;
        if (total > limits.totalBytes) throw new ZipError(`it unpacks to more than ${limits.totalBytes} bytes`);
      }
      entries.push({ name, parts, folder, method, crc, packed, unpacked, local });
    }
    return entries;
  }

  // The entry's stored bytes, found through its local header.
  function storedBytes(bytes, entry) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const at = entry.local;
    if (at + 30 > bytes.byteLength || view.getUint32(at, true) !== LOCAL_ENTRY)
      throw new ZipError(`${entry.name} is damaged (its header is missing)`);
    const from = at + 30 + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
    if (from + entry.packed > bytes.byteLength) throw new ZipError(`${entry.name} is damaged (it breaks off)`);
    return bytes.subarray(from, from + entry.packed);
  }

  // Inflates into exactly the size the directory gives: a stream that would make more (a
  // zip bomb) is cut at once.
  async function inflate(packed, entry) {
    const out = new Uint8Array(entry.unpacked);
    let length = 0;
    const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (length + value.length > out.length) throw new ZipError(`${entry.name} is damaged (it unpacks to more than its size)`);
        out.set(value, length);
        length += value.length;
      }
    } catch (error) {
      reader.cancel().catch(() => {});
      if (error instanceof ZipError) throw error;
      throw new ZipError(`${entry.name} is damaged (${error.message})`);
    }
    if (length !== out.length) throw new ZipError(`${entry.name} is damaged (it unpacks to less than its size)`);
    return out;
  }

  let crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    let crc = 0xffffffff;
    for (const b of bytes) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // Names as they are to be written: each folder and file under its first spelling, a later
  // file's contents in place of an earlier one's of the same name in another case.
  function spellNames(entries) {
    const folders = new Map(), files = new Map();
    // The path of the first `count` parts, each folder under its first spelling.
    const folderPath = (parts, count) => {
      let path = "", key = "";
      for (let i = 0; i < count; ++i) {
        key = key ? `${key}/${fold(parts[i])}` : fold(parts[i]);
        if (files.has(key)) throw new ZipError(`it holds both a file and a folder named ${files.get(key).path}`);
        if (!folders.has(key)) folders.set(key, path ? `${path}/${parts[i]}` : parts[i]);
        path = folders.get(key);
      }
      return path;
    };
    for (const entry of entries) {
      if (entry.parts.length === 0) continue;
      if (entry.folder) {
        folderPath(entry.parts, entry.parts.length);
        continue;
      }
      const folder = folderPath(entry.parts, entry.parts.length - 1);
      const leaf = entry.parts[entry.parts.length - 1];
      const key = fold(entry.parts.join("/"));
      if (folders.has(key)) throw new ZipError(`it holds both a file and a folder named ${folders.get(key)}`);
      const earlier = files.get(key);
      files.set(key, { path: earlier ? earlier.path : folder ? `${folder}/${leaf}` : leaf, entry });
    }
    return { folders: [...folders.values()], files: [...files.values()] };
  }

  // The folder holding the data set: the shallowest one with _DATA/ini.txt in any case
  // (the first in name order among equals), or the zip's top when none has it.
  function dataSetFolder(paths) {
    let best = null;
    for (const path of paths) {
      const folded = fold(path);
      if (folded !== "_data/ini.txt" && !folded.endsWith("/_data/ini.txt")) continue;
      const folder = path.slice(0, path.length - "_data/ini.txt".length).replace(/\/$/, "");
      const depth = folder ? folder.split("/").length : 0;
      if (!best || depth < best.depth || (depth === best.depth && folder < best.folder)) best = { folder, depth };
    }
    return best ? best.folder : "";
  }

  // The zip's bytes to { folder, files: [{ path, bytes }], folders: [path] }: `folder` is the
  // data set's within the zip ("" for its top), and the paths are relative to it; what lies
  // outside it is left out. Throws a ZipError saying why a zip is refused.
  async function unpack(bytes, limits = defaultLimits) {
    const { folders, files } = spellNames(readEntries(bytes, limits));
    const folder = dataSetFolder(files.map((file) => file.path));
    const inside = (path) => (folder ? path.startsWith(folder + "/") : true);
    const relative = (path) => (folder ? path.slice(folder.length + 1) : path);
    const unpacked = [];
    for (const { path, entry } of files) {
      if (!inside(path)) continue;
      const stored = storedBytes(bytes, entry);
      const data = entry.method === 0 ? stored.slice() : await inflate(stored, entry);
      if (crc32(data) !== entry.crc) throw new ZipError(`${entry.name} is damaged (its checksum differs)`);
      unpacked.push({ path: relative(path), bytes: data });
    }
    return { folder, files: unpacked, folders: folders.filter(inside).map(relative).filter((path) => path) };
  }

  return { unpack, ZipError, defaultLimits };
})();

if (typeof module !== "undefined") module.exports = OrbixZip;
