// Sound out through an AudioWorklet where the browser has one. The game's mixer (SDL_mixer
// behind SDL's audio device) still mixes on the page's thread: SDL asks the audio context for a
// script processor and calls its onaudioprocess for each block; here the context hands it a
// node of ours instead, whose blocks go to a worklet that plays them on the audio thread. The
// worklet asks for a new block each time it has played one, so the mixer runs only while the
// sound does: a suspended context (hidden page, no touch yet) holds every voice where it is.
// Without a worklet (an old browser, a page not served over https or from this machine) SDL
// keeps its script processor.
(function () {
  if (typeof window === 'undefined') return;
  Module['inkfallSound'] = 'script processor';
  // Blocks mixed for the worklet, and the audio thread's quanta (128 frames) it found no block
  // for: the browser test and the bench read them.
  Module['inkfallSoundBlocks'] = 0;
  Module['inkfallSoundGaps'] = 0;
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || typeof AudioWorkletNode === 'undefined') return;

  // The worklet: a queue of blocks, played 128 frames at a time; silence when it runs dry.
  function processor() {
    class InkfallOut extends AudioWorkletProcessor {
      constructor() {
        super();
        this.blocks = [];
        this.offset = 0;
        this.fed = false;
        this.port.onmessage = (e) => this.blocks.push(e.data);
      }
      process(inputs, outputs) {
        const out = outputs[0];
        const frames = out[0].length;
        let done = 0;
        while (done < frames && this.blocks.length) {
          const block = this.blocks[0];
          const n = Math.min(frames - done, block[0].length - this.offset);
          for (let c = 0; c < out.length; c++) {
            out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + n), done);
          }
          done += n;
          this.offset += n;
          if (this.offset === block[0].length) {
            this.blocks.shift();
            this.offset = 0;
            this.port.postMessage(1);
          }
        }
        for (let c = 0; c < out.length; c++) out[c].fill(0, done);
        if (done < frames && this.fed) this.port.postMessage(0);  // ran dry: a gap was heard
        this.fed = this.fed || done > 0;
        return true;
      }
    }
    registerProcessor('inkfall-out', InkfallOut);
  }

  // Blocks queued ahead of the audio thread (about 70 ms): enough to ride over a long frame of
  // the game; two ran dry now and then while a level poured.
  var AHEAD = 3;

  function workletNode(context, size, channels) {
    var node = new AudioWorkletNode(context, 'inkfall-out',
      { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels] });
    var front = { 'onaudioprocess': null };
    function mix() {
      if (!front['onaudioprocess']) return;
      var data = [];
      for (var c = 0; c < channels; c++) data.push(new Float32Array(size));
      var buffer = {
        'numberOfChannels': channels,
        'getChannelData': function (c) { return data[c]; }
      };
      front['onaudioprocess']({ 'outputBuffer': buffer });
      Module['inkfallSoundBlocks']++;
      node.port.postMessage(data, data.map(function (d) { return d.buffer; }));
    }
    node.port.onmessage = function (e) {
      if (e.data) mix();
      else Module['inkfallSoundGaps']++;
    };
    front['connect'] = function (to) {
      node.connect(to);
      // SDL connects while it is still opening the device (no mixing buffer yet): the first
      // blocks are asked for once it is done, as a script processor would.
      setTimeout(function () {
        for (var i = 0; i < AHEAD; i++) mix();
      }, 0);
    };
    front['disconnect'] = function () {
      front['onaudioprocess'] = null;
      node.port.onmessage = null;
      node.disconnect();
    };
    return front;
  }

  var context;
  try {
    context = new Context();
  } catch (e) {
    return;
  }
  if (!context.audioWorklet) {  // SDL makes its own context and script processor
    context.close();
    return;
  }
  Module['SDL2'] = Module['SDL2'] || {};
  Module['SDL2'].audioContext = context;
  var url = URL.createObjectURL(
    new Blob(['(' + processor.toString() + ')();'], { type: 'application/javascript' }));
  // main opens the sound device: it waits until the worklet is there (or known to be missing),
  // but never long: a worklet that has not loaded in 3 s leaves the script processor in place.
  var started = false;
  var ready = new Promise(function (resolve) {
    setTimeout(resolve, 3000);
    context.audioWorklet.addModule(url).then(function () {
      if (started) return;
      context['createScriptProcessor'] = function (size, inputs, channels) {
        return workletNode(context, size, channels);
      };
      Module['inkfallSound'] = 'worklet';
    }, function (e) {
      console.warn('inkfall: no sound worklet, using a script processor: ' + e);
    }).then(resolve);
  }).then(function () {
    started = true;
    URL.revokeObjectURL(url);
  });
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('inkfall-sound');
    ready.then(function () { removeRunDependency('inkfall-sound'); });
  });
})();
